// One headless frame of the movement level while the player walks in a circle (stick forward,
// a steady turn), with every rig component, the hub and the HUD running. Also counts heap
// allocations per steady-state frame.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>
#include <string>

#include "app/HeadlessRun.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/input/InputSource.h"
#include "platform/input/InputState.h"
#include "platform/physics/CharacterController.h"
#include "support/AllocationCounter.h"

namespace {

/// Full stick forward and a mouse turn of 1 degree a frame: a circle of about 3 m radius.
class CircleWalk final : public platform::InputSource {
public:
    void Apply(long long, platform::InputState& state) override {
        state.OverrideAxis(platform::Axis::Vertical, 1.0f, 1);
        state.OverrideAxis(platform::Axis::MouseX, 0.5f, 1);
    }
};

void BM_MovementLevelFrame(benchmark::State& state) {
    quillmoor_app::RunOptions options;
    options.scene = std::string(QUILLMOOR_SOURCE_DIR) + "/content/scenes/movement.json";
    quillmoor_app::HeadlessRun run(options);
    run.engine().errors().echoToStderr = false;
    CircleWalk walk;
    run.engine().input().SetSource(&walk);
    for (int i = 0; i < 120; ++i) run.Step();  // set-up, landing, caches warm

    const size_t before = test_support::AllocationCount();
    for (auto _ : state) run.Step();
    state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(test_support::AllocationCount() - before) /
                                                        static_cast<double>(state.iterations()));
    state.counters["errors"] = static_cast<double>(run.engine().errors().count());
}
BENCHMARK(BM_MovementLevelFrame)->Unit(benchmark::kMicrosecond);

// One player move in the demo house, through the CharacterController as the game makes it:
// walking 3 m/s on a 1.5 m circle in the hall, under gravity, against the house's colliders.
void BM_DemoHouseCharacterMove(benchmark::State& state) {
    quillmoor_app::RunOptions options;
    options.scene = std::string(QUILLMOOR_SOURCE_DIR) + "/content/scenes/demo.json";
    quillmoor_app::HeadlessRun run(options);
    run.engine().errors().echoToStderr = false;
    for (int i = 0; i < 60; ++i) run.Step();
    auto* player = run.engine().scene().FindByPath("Player")->GetComponent<platform::CharacterController>();
    constexpr float dt = 1.0f / 60.0f;
    float heading = 0.0f;
    int wallMoves = 0;
    for (auto _ : state) {
        heading += 2.0f * dt;
        platform::Vector3 motion{std::cos(heading) * 3.0f * dt, -0.5f * dt, std::sin(heading) * 3.0f * dt};
        wallMoves += platform::HasFlag(player->Move(motion), platform::CollisionFlags::Sides);
    }
    state.counters["wallRate"] = benchmark::Counter(wallMoves, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_DemoHouseCharacterMove);

}  // namespace
