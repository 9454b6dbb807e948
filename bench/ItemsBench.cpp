// One headless frame of the items level with 1,000 more interactable items on its floor: the
// interaction ray, the hint and the crosshair included, looking at an item and looking away.
// "allocs/frame" counts heap allocations per steady-state frame (nothing taken or dropped).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <new>
#include <string>

#include "app/HeadlessRun.h"
#include "game/items/InteractManager.h"
#include "platform/core/Transform.h"
#include "platform/engine/Engine.h"
#include "platform/math/Quaternion.h"
#include "support/AllocationCounter.h"

namespace {

constexpr int kColumns = 40;
constexpr int kRows = 25;  // 1,000 items

/// The items level with a grid of copies of its floor item behind the player, settled so the
/// bodies sleep as they would in play.
std::unique_ptr<quillmoor_app::HeadlessRun> OpenLevel(float yaw, float pitch) {
    // A save folder of its own: a language saved on this machine must not change the hint.
    std::filesystem::path saves = std::filesystem::temp_directory_path() / "quillmoor-items-bench";
    std::filesystem::create_directories(saves);
    setenv("QUILLMOOR_SAVE_DIR", saves.c_str(), 1);

    // The look is the player's own: one mouse move on the first frame tilts the view (2 degrees
    // per unit of "Mouse Y", 0.1 unit per pixel).
    std::filesystem::path look = saves / "look.json";
    {
        std::ofstream script(look);
        script << R"({"events": [{"frame": 0, "mouse": [0, )" << -pitch * 5.0f << "]}]}";
    }
    quillmoor_app::RunOptions o;
    o.scene = std::string(QUILLMOOR_SOURCE_DIR) + "/content/scenes/items.json";
    o.inputPath = look.string();
    auto run = std::make_unique<quillmoor_app::HeadlessRun>(o);
    platform::Scene& scene = run->engine().scene();
    const platform::GameObject& bottle = *scene.FindByPath("Bottle");
    for (int row = 0; row < kRows; ++row)
        for (int column = 0; column < kColumns; ++column) {
            platform::Vector3 at{-8.0f + 0.4f * static_cast<float>(column), 0.15f,
                                 -1.2f - 0.32f * static_cast<float>(row)};
            scene.Instantiate(bottle, at, platform::Quaternion::identity());
        }
    scene.FindByPath("Player")->transform().setEulerAngles({0, yaw, 0});
    for (int i = 0; i < 600; ++i) run->Step();  // wake, settle and fall asleep
    return run;
}

void RunFrames(benchmark::State& state, float yaw, float pitch, bool expectTarget, bool rayOn = true) {
    auto run = OpenLevel(yaw, pitch);
    InteractManager& ray = *run->engine().scene().FindObjectOfType<InteractManager>();
    if (ray.GetInteractBool() != expectTarget) {
        state.SkipWithError("the ray does not see what this case expects");
        return;
    }
    if (expectTarget) state.SetLabel("target " + ray.RaycastObject->name);
    ray.enabled = rayOn;
    size_t before = test_support::AllocationCount();
    long long frames = 0;
    for (auto _ : state) {
        run->Step();
        ++frames;
    }
    state.counters["allocs/frame"] =
        static_cast<double>(test_support::AllocationCount() - before) / static_cast<double>(frames);
    if (run->engine().errors().count() != 0) state.SkipWithError(run->engine().errors().lines()[0].c_str());
}

// The camera faces the shelf's key: the hint and the interact crosshair are refreshed every frame.
void BM_ItemsFrame_LookingAtAnItem(benchmark::State& state) { RunFrames(state, 0.0f, 0.0f, true); }
BENCHMARK(BM_ItemsFrame_LookingAtAnItem)->Unit(benchmark::kMicrosecond);

// The camera faces the empty wall end: no target, the hint cleared and the default crosshair.
void BM_ItemsFrame_LookingAway(benchmark::State& state) { RunFrames(state, -45.0f, 0.0f, false); }
BENCHMARK(BM_ItemsFrame_LookingAway)->Unit(benchmark::kMicrosecond);

// Turned round and looking down at the 1,000 items: the ray rests on one of them.
void BM_ItemsFrame_LookingAtTheGrid(benchmark::State& state) { RunFrames(state, 180.0f, 35.0f, true); }
BENCHMARK(BM_ItemsFrame_LookingAtTheGrid)->Unit(benchmark::kMicrosecond);

// The first case with the interaction ray switched off: what the rest of the frame costs.
void BM_ItemsFrame_WithoutTheRay(benchmark::State& state) { RunFrames(state, 0.0f, 0.0f, true, false); }
BENCHMARK(BM_ItemsFrame_WithoutTheRay)->Unit(benchmark::kMicrosecond);

}  // namespace
