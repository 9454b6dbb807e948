#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/render/FontLibrary.h"
#include "platform/render/TextRenderer.h"

namespace {

using platform::Bitmap;
using platform::FontLibrary;
using platform::TextLayout;
using platform::TextRenderer;

constexpr float kHudSize = 32.0f;

FontLibrary& Fonts() {
    static FontLibrary fonts;
    return fonts;
}

/// A HUD label re-laid-out and drawn every frame, the worst case for a label whose text
/// changes each frame (a countdown); warm-up fills the glyph cache first.
void LayoutAndDraw(benchmark::State& state, const std::string& text) {
    if (Fonts().Empty()) {
        state.SkipWithError("no fonts found");
        return;
    }
    TextRenderer renderer(Fonts());
    TextLayout layout;
    Bitmap target(512, 64);
    renderer.Layout(text, kHudSize, layout);
    renderer.Draw(layout, target, 4, 4, {255, 255, 255, 255});
    for (auto _ : state) {
        renderer.Layout(text, kHudSize, layout);
        renderer.Draw(layout, target, 4, 4, {255, 255, 255, 255});
        benchmark::DoNotOptimize(target.Pixels().data());
    }
}

/// A label whose text is unchanged: only drawing from the cached layout and glyphs.
void DrawOnly(benchmark::State& state, const std::string& text) {
    if (Fonts().Empty()) {
        state.SkipWithError("no fonts found");
        return;
    }
    TextRenderer renderer(Fonts());
    const TextLayout layout = renderer.Layout(text, kHudSize);
    Bitmap target(512, 64);
    renderer.Draw(layout, target, 4, 4, {255, 255, 255, 255});
    for (auto _ : state) {
        renderer.Draw(layout, target, 4, 4, {255, 255, 255, 255});
        benchmark::DoNotOptimize(target.Pixels().data());
    }
}

BENCHMARK_CAPTURE(LayoutAndDraw, Latin, std::string("Days Left: 12"));
BENCHMARK_CAPTURE(LayoutAndDraw, Arabic, std::string("الأيام المتبقية: 12"));
BENCHMARK_CAPTURE(LayoutAndDraw, Chinese, std::string("剩余天数：12"));
BENCHMARK_CAPTURE(DrawOnly, Latin, std::string("Days Left: 12"));
BENCHMARK_CAPTURE(DrawOnly, Arabic, std::string("الأيام المتبقية: 12"));
BENCHMARK_CAPTURE(DrawOnly, Chinese, std::string("剩余天数：12"));

}  // namespace
