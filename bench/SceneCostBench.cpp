// Scene costs that grow with the level: the per-frame walk of many small marker components
// (distance, fade and a camera projection each), the frames right after loading a level of
// static boxes, and unloading a large scene.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "PeerMarker.h"
#include "app/HeadlessRun.h"
#include "platform/core/TypeRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/math/Mathf.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/time/Time.h"
#include "support/AllocationCounter.h"

using namespace platform;

namespace {

using bench_support::PeerMarker;

using Clock = std::chrono::steady_clock;
constexpr float kDeltaTime = 1.0f / 60.0f;

double Milliseconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

/// Turns and walks its object every frame, so the camera on it changes every frame.
class Walker final : public Component {
public:
    void Update() override {
        heading_ += 0.25f * Time::deltaTime();
        transform().SetPositionAndRotation({std::sin(heading_) * 10.0f, 1, std::cos(heading_) * 10.0f},
                                           Quaternion::Euler(0, heading_ * Mathf::Rad2Deg, 0));
    }
    static void Reflect(TypeBuilder<Walker>& t) { t.Base<Component>(); }

private:
    float heading_ = 0.0f;
};

class Idle final : public Component {
public:
    static void Reflect(TypeBuilder<Idle>& t) { t.Base<Component>(); }
};

void RegisterBenchTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    quillmoor_app::RegisterAllTypes();
    TypeRegistry::Global().Register<Walker>("Walker");
    TypeRegistry::Global().Register<PeerMarker>("PeerMarker");
    TypeRegistry::Global().Register<Idle>("Idle");
}

EngineSettings PeerScreen() {
    EngineSettings settings;
    settings.fixedDeltaTime = kDeltaTime;
    settings.screenWidth = 1280;
    settings.screenHeight = 720;
    return settings;
}

// One frame of M markers around a walking player whose head carries the camera.
void BM_MarkerFrame(benchmark::State& state) {
    RegisterBenchTypes();
    Engine engine(PeerScreen());
    Scene& scene = engine.scene();
    GameObject* player = scene.CreateObject("Player");
    player->AddComponent<Walker>();
    GameObject* head = scene.CreateObject("Head", &player->transform());
    head->transform().setLocalPosition({0, 0.7f, 0});
    Camera* camera = head->AddComponent<Camera>();
    camera->fieldOfView = 70.0f;
    const int markers = static_cast<int>(state.range(0));
    int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(markers))));
    constexpr float pitch = 2.0f;
    for (int i = 0; i < markers; ++i) {
        GameObject* m = scene.CreateObject("Marker");
        m->transform().setPosition({(static_cast<float>(i % side) - side * 0.5f) * pitch, 2.5f,
                                    (static_cast<float>(i / side) - side * 0.5f) * pitch});
        auto* marker = m->AddComponent<PeerMarker>();
        marker->player = &player->transform();
        marker->camera = camera;
    }
    for (int i = 0; i < 10; ++i) engine.Frame(kDeltaTime);
    size_t before = test_support::AllocationCount();
    for (auto _ : state) engine.Frame(kDeltaTime);
    state.counters["allocs_per_frame"] =
        static_cast<double>(test_support::AllocationCount() - before) / static_cast<double>(state.iterations());
    state.counters["ns_per_marker"] = benchmark::Counter(
        static_cast<double>(markers), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MarkerFrame)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// A level of static boxes (the peer workload's grid) and a few falling crates, loaded as a scene.
std::unique_ptr<Scene> BoxLevel(int boxes) {
    auto scene = std::make_unique<Scene>("Boxes");
    int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(boxes))));
    float half = (static_cast<float>(side) - 1.0f) * 0.5f;
    GameObject* floor = scene->CreateObject("Floor");
    floor->transform().setPosition({0, -0.5f, 0});
    floor->AddComponent<BoxCollider>()->size = {side * 4.0f + 8.0f, 1.0f, side * 4.0f + 8.0f};
    for (int i = 0; i < boxes; ++i) {
        GameObject* box = scene->CreateObject("Box");
        box->layer = 1;
        box->transform().setPosition(
            {(static_cast<float>(i % side) - half) * 4.0f, 0.5f, (static_cast<float>(i / side) - half) * 4.0f});
        box->AddComponent<BoxCollider>();
    }
    for (int i = 0; i < 8; ++i) {
        GameObject* crate = scene->CreateObject("Crate");
        crate->transform().setPosition({2.0f + i * 0.7f, 2.0f + i, 2.0f});
        crate->AddComponent<BoxCollider>()->size = {0.5f, 0.5f, 0.5f};
        crate->AddComponent<Rigidbody>();
    }
    return scene;
}

// The frames right after a level load must not stall on settling the physics structures:
// per load, the slowest of the first 120 frames against a steady frame (the median of the next
// 120); the median over the loads, as a busy machine preempts some frame of any run.
void BM_FramesAfterLevelLoad(benchmark::State& state) {
    RegisterBenchTypes();
    const int boxes = static_cast<int>(state.range(0));
    std::vector<double> worstOver, firstFrame, steady, load;
    auto median = [](std::vector<double> v) {
        std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
        return v[v.size() / 2];
    };
    for (auto _ : state) {
        Engine engine(PeerScreen());
        engine.errors().echoToStderr = true;
        auto loadStart = Clock::now();
        engine.SetScene(BoxLevel(boxes));
        auto loadEnd = Clock::now();
        std::vector<double> frames;
        for (int i = 0; i < 240; ++i) {
            auto start = Clock::now();
            engine.Frame(kDeltaTime);
            frames.push_back(Milliseconds(start, Clock::now()));
        }
        double steadyFrame = median(std::vector<double>(frames.begin() + 120, frames.end()));
        worstOver.push_back(*std::max_element(frames.begin(), frames.begin() + 120) - steadyFrame);
        firstFrame.push_back(frames[0]);
        steady.push_back(steadyFrame);
        load.push_back(Milliseconds(loadStart, loadEnd));
        state.SetIterationTime(Milliseconds(loadStart, loadEnd) / 1000.0);
    }
    state.counters["worst_over_steady_ms"] = median(worstOver);
    state.counters["first_frame_ms"] = median(firstFrame);
    state.counters["steady_ms"] = median(steady);
    state.counters["load_ms"] = median(load);
}
BENCHMARK(BM_FramesAfterLevelLoad)->Arg(10000)->Iterations(7)->UseManualTime()->Unit(benchmark::kMillisecond);

// Unloading a scene of roots with one child each, every object with a component.
void BM_UnloadScene(benchmark::State& state) {
    RegisterBenchTypes();
    const int objects = static_cast<int>(state.range(0));
    for (auto _ : state) {
        Engine engine(PeerScreen());
        auto scene = std::make_unique<Scene>("Big");
        for (int i = 0; i < objects / 2; ++i) {
            GameObject* root = scene->CreateObject("Root");
            root->AddComponent<Idle>();
            scene->CreateObject("Child", &root->transform())->AddComponent<Idle>();
        }
        engine.SetScene(std::move(scene));
        engine.Frame(kDeltaTime);
        auto start = Clock::now();
        engine.SetScene(std::make_unique<Scene>("Empty"));
        state.SetIterationTime(Milliseconds(start, Clock::now()) / 1000.0);
    }
}
BENCHMARK(BM_UnloadScene)->Arg(20000)->Arg(200000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
