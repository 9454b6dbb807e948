/*
 * Turns label strings into coloured glyph quads, placed in a box whose origin is its bottom-left
 * corner. Build fetches the parsed text and layout from a cache held per key, aligns each line,
 * and puts every glyph in the shared atlas as it goes. Layout and rasterising use a whole pixel
 * size, and the result is scaled to the exact font size. EndFrame advances the frame counter that
 * stamps cache entries and now and then drops stale ones.
 */
#include "platform/render/HudText.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/render/FontLibrary.h"
#include "platform/render/GlyphAtlas.h"
#include "platform/render/TextRenderer.h"
#include "platform/ui/RichText.h"

namespace platform {

namespace {

constexpr float kMaxGlyphPixels = 256.0f;

std::uint64_t GlyphKey(int faceId, std::uint32_t glyph, float pixels) {
    // The size in 1/64 pixel fills bits 32 to 51, above the 32-bit glyph index and below the face:
    // 18 pixels is stored as 1152. The largest size, 256 pixels, is 16384 and fits the 20 bits.
    auto size = static_cast<std::uint64_t>(std::lround(pixels * 64.0f)) & 0xFFFFFu;
    return (static_cast<std::uint64_t>(faceId & 0xFF) << 52) | (size << 32) | glyph;
}

/// Whole pixels keep the glyph cache small when sizes animate.
bool LayoutPixels(float fontSize, float& layoutPixels) {
    if (!std::isfinite(fontSize) || fontSize <= 0.0f) return false;
    layoutPixels = std::clamp(std::round(fontSize), 1.0f, kMaxGlyphPixels);
    return true;
}

}  // namespace

struct HudText::Impl {
    struct Entry {
        std::string source;
        float pixels = 0;
        RichText rich;
        TextLayout layout;
        long long lastUsed = 0;
    };
    explicit Impl(const FontLibrarySettings& settings) : fonts(settings), renderer(fonts) {}

    Entry& Lookup(const void* key, const std::string& text, float pixels) {
        Entry& e = entries[key];
        // frame starts at 1, so a lastUsed of 0 marks an entry just created by the map. Text and
        // size are compared as well, so a key that now carries other content is laid out again.
        if (e.lastUsed == 0 || e.pixels != pixels || e.source != text) {
            e.source = text;
            e.pixels = pixels;
            RichText::Parse(text, e.rich);
            renderer.Layout(e.rich.plain, pixels, e.layout);
        }
        e.lastUsed = frame;
        return e;
    }

    // Must stay declared before renderer, which is constructed from it.
    FontLibrary fonts;
    TextRenderer renderer;
    GlyphAtlas atlas;
    std::unordered_map<const void*, Entry> entries;
    long long frame = 1;
};

HudText::HudText() : HudText(FontLibrarySettings{}) {}
HudText::HudText(const FontLibrarySettings& fonts) : impl_(std::make_unique<Impl>(fonts)) {}
HudText::~HudText() = default;

GlyphAtlas& HudText::atlas() { return impl_->atlas; }
int HudText::FaceCount() const { return impl_->fonts.FaceCount(); }

TextMetrics HudText::Build(const void* key, const std::string& text, float fontSize, float boxWidth, float boxHeight,
                           TextAlignment alignment, Color color, std::vector<TextQuad>& out) {
    float pixels = 0;
    if (text.empty() || !LayoutPixels(fontSize, pixels)) return {};
    Impl::Entry& e = impl_->Lookup(key, text, pixels);
    const TextLayout& layout = e.layout;
    // A font size of 18.4 is laid out at 18 and scaled by about 1.022.
    const float scale = fontSize / pixels;
    const int a = static_cast<int>(alignment);
    // Alignment values are read as a grid of three rows by three columns: 5 gives row 1, column 2,
    // which is middle right.
    const int row = std::clamp(a / 3, 0, 2), column = std::clamp(a % 3, 0, 2);
    const float height = layout.height * scale;
    // y grows upwards, so this is the upper edge of the text: a middle row with box 100 and text
    // 40 gives 70, and the text spans 70 to 30.
    const float top = row == 0 ? boxHeight : (row == 1 ? (boxHeight + height) * 0.5f : height);
    for (const TextLine& line : layout.lines) {
        // Right-to-left lines sit flush right within the layout's width. Taking that offset out
        // first lets the same column rule serve both directions.
        const float lineLeft = line.rightToLeft ? layout.width - line.width : 0.0f;
        const float width = line.width * scale;
        const float target = column == 0 ? 0.0f : (column == 1 ? (boxWidth - width) * 0.5f : boxWidth - width);
        const float dx = target - lineLeft * scale;
        for (std::size_t i = line.firstGlyph; i < line.firstGlyph + line.glyphCount; ++i) {
            const PositionedGlyph& g = layout.glyphs[i];
            const GlyphBitmap& bitmap = impl_->renderer.Glyph(g.faceId, g.glyphIndex, pixels);
            const AtlasSlot& slot = impl_->atlas.Place(GlyphKey(g.faceId, g.glyphIndex, pixels), bitmap);
            if (slot.width == 0) continue;
            TextQuad q;
            q.x0 = dx + (g.x + static_cast<float>(bitmap.left)) * scale;
            // g.y runs down from the top of the layout and bitmap.top runs up from the baseline:
            // with top 70, g.y 20, bitmap.top 14 and scale 1, the quad's upper edge is at 64.
            q.y1 = top - (g.y - static_cast<float>(bitmap.top)) * scale;
            q.x1 = q.x0 + static_cast<float>(slot.width) * scale;
            q.y0 = q.y1 - static_cast<float>(slot.height) * scale;
            // Left in texels, not 0 to 1, so the values still hold if a later glyph makes the
            // atlas grow.
            q.u0 = static_cast<float>(slot.x);
            q.v0 = static_cast<float>(slot.y);
            q.u1 = static_cast<float>(slot.x + slot.width);
            q.v1 = static_cast<float>(slot.y + slot.height);
            q.color = e.rich.ColorAt(g.cluster, color);
            out.push_back(q);
        }
    }
    return {layout.width * scale, height, static_cast<int>(layout.glyphs.size()), layout.missingGlyphs};
}

TextMetrics HudText::Measure(const std::string& text, float fontSize) {
    float pixels = 0;
    if (text.empty() || !LayoutPixels(fontSize, pixels)) return {};
    // Parsed and laid out afresh on each call, without touching the cache that Build uses.
    RichText rich;
    RichText::Parse(text, rich);
    TextLayout layout = impl_->renderer.Layout(rich.plain, pixels);
    float scale = fontSize / pixels;
    return {layout.width * scale, layout.height * scale, static_cast<int>(layout.glyphs.size()), layout.missingGlyphs};
}

void HudText::EndFrame(int frames) {
    long long now = ++impl_->frame;
    // The sweep runs on every 60th call only, so an entry can outlive its limit: with frames at
    // 120, one last used in frame 50 survives the sweep at 120 and goes at 180.
    if (now % 60 != 0) return;
    for (auto it = impl_->entries.begin(); it != impl_->entries.end();) {
        if (now - it->second.lastUsed > frames)
            it = impl_->entries.erase(it);
        else
            ++it;
    }
}

}  // namespace platform
