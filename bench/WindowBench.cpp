// The window's costs on this machine's OpenGL (Mesa llvmpipe under Xvfb in CI): a demo-level
// frame in the window and its game part, the same level headless, and start-up to the first
// frame shown. Needs a display: xvfb-run -a -s "-screen 0 1280x720x24" build/WindowBench
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "app/HeadlessRun.h"
#include "platform/window/PlaySession.h"

namespace {

std::string Demo() { return std::string(QUILLMOOR_SOURCE_DIR) + "/content/scenes/demo.json"; }

/// The demo without its settings manager, which asks for a 1080-pixel-wide screen: frames
/// then render at the window's own 1280 x 720.
std::string DemoAtWindowSize() {
    std::ifstream in(Demo());
    nlohmann::json scene = nlohmann::json::parse(in);
    for (auto& o : scene["objects"]) {
        if (!o.contains("components")) continue;
        auto& c = o["components"];
        c.erase(
            std::remove_if(c.begin(), c.end(), [](const nlohmann::json& x) { return x["type"] == "SettingsManager"; }),
            c.end());
    }
    std::string path = "/tmp/quillmoor-bench-demo.json";
    std::ofstream(path) << scene.dump();
    return path;
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

platform::PlaySettings Settings(const std::string& scene) {
    platform::PlaySettings s;
    s.scene = scene;
    s.fixedDeltaTime = 1.0f / 60.0f;
    s.audio = false;
    return s;
}

bool HasDisplay(benchmark::State& state) {
    if (std::getenv("DISPLAY") != nullptr) return true;
    state.SkipWithError("no display: run under xvfb-run");
    return false;
}

// Arg 0: the demo as shipped (the game's resolution request renders 1080 x 608, scaled to the
// window); arg 1: rendered at the window's 1280 x 720.
void BM_DemoFrameInWindow(benchmark::State& state) {
    if (!HasDisplay(state)) return;
    quillmoor_app::RegisterAllTypes();
    platform::PlaySession session(Settings(state.range(0) == 0 ? Demo() : DemoAtWindowSize()));
    for (int f = 0; f < 60; ++f) session.Step();  // past the settings' resolution request at 0.5 s
    size_t first = session.timings().frameMs.size();
    for (auto _ : state) session.Step();
    const auto& t = session.timings();
    state.counters["frame_median_ms"] =
        Median({t.frameMs.begin() + static_cast<std::ptrdiff_t>(first), t.frameMs.end()});
    state.counters["game_median_ms"] = Median({t.gameMs.begin() + static_cast<std::ptrdiff_t>(first), t.gameMs.end()});
    state.counters["width"] = session.screenWidth();
    state.counters["height"] = session.screenHeight();
}
BENCHMARK(BM_DemoFrameInWindow)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_DemoFrameHeadless(benchmark::State& state) {
    quillmoor_app::RunOptions o;
    o.scene = Demo();
    quillmoor_app::HeadlessRun run(o);
    for (int f = 0; f < 60; ++f) run.Step();
    for (auto _ : state) run.Step();
}
BENCHMARK(BM_DemoFrameHeadless)->Unit(benchmark::kMicrosecond);

void BM_StartupToFirstFrame(benchmark::State& state) {
    if (!HasDisplay(state)) return;
    quillmoor_app::RegisterAllTypes();
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        platform::PlaySession session(Settings(Demo()));
        session.Step();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}
BENCHMARK(BM_StartupToFirstFrame)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
