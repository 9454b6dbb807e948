// Engine core costs: the cached manager look-up, one frame of many small components, and heap
// allocations per steady-state frame.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "app/HeadlessRun.h"
#include "foundation/Singleton.h"
#include "platform/core/TypeRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/math/Quaternion.h"
#include "platform/time/Time.h"
#include "support/AllocationCounter.h"

using namespace platform;

namespace {

// Each benchmark builds its scene, warms it up, reads the allocation counter and only then enters
// the timed loop; the difference read afterwards becomes a counter in the report. That order keeps
// set-up out of both the time and the count. The small components here are the load: the same
// frame template runs with Spinner and with Idle, so the gap between the two results is the cost
// of Spinner's maths over bare dispatch.
class BenchManager : public Singleton<BenchManager> {
public:
    int value = 1;
    static void Reflect(TypeBuilder<BenchManager>& t) { t.Base<Component>(); }
};

/// A little math every frame: what a typical game component costs to dispatch.
class Spinner final : public Component {
public:
    Vector3 position;
    Vector3 velocity{1, 0, 0.5f};
    float alpha = 0.0f;
    void Update() override {
        float dt = Time::deltaTime();
        position += velocity * dt;
        // Squared distance avoids a root: the target is 1 within 20 units of the origin and 0
        // beyond.
        float target = position.sqrMagnitude() < 400.0f ? 1.0f : 0.0f;
        // At 1/60 s the factor is 10/60, so alpha closes about a sixth of the gap each frame.
        // Capping it at 1 stops an overshoot when a frame lasts longer than 0.1 s.
        alpha += (target - alpha) * (10.0f * dt > 1.0f ? 1.0f : 10.0f * dt);
    }
    static void Reflect(TypeBuilder<Spinner>& t) { t.Base<Component>(); }
};

/// No work at all: the bare dispatch cost.
class Idle final : public Component {
public:
    void Update() override {}
    static void Reflect(TypeBuilder<Idle>& t) { t.Base<Component>(); }
};

// The library may enter a benchmark function several times while choosing an iteration count, so
// this has to tolerate repeated registration.
void RegisterBenchTypes() {
    quillmoor_app::RegisterAllTypes();
    TypeRegistry::Global().Register<BenchManager>("BenchManager");
    TypeRegistry::Global().Register<Spinner>("Spinner");
    TypeRegistry::Global().Register<Idle>("Idle");
}

void BM_SingletonCachedInstance(benchmark::State& state) {
    RegisterBenchTypes();
    Engine engine;
    engine.scene().CreateObject("Hub")->AddComponent<BenchManager>();
    BenchManager::Instance();  // fill the cache
    size_t before = test_support::AllocationCount();
    for (auto _ : state) benchmark::DoNotOptimize(&BenchManager::Instance());
    // A total for the whole loop, not divided by iterations, so even one stray allocation shows.
    state.counters["allocs"] = static_cast<double>(test_support::AllocationCount() - before);
}
BENCHMARK(BM_SingletonCachedInstance);

template <class C>
void BM_FrameOfComponents(benchmark::State& state) {
    RegisterBenchTypes();
    Engine engine;
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) engine.scene().CreateObject("S")->AddComponent<C>();
    for (int i = 0; i < 10; ++i) engine.Frame(1.0f / 60.0f);  // past Start and warm-up
    size_t before = test_support::AllocationCount();
    for (auto _ : state) engine.Frame(1.0f / 60.0f);
    double frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = static_cast<double>(test_support::AllocationCount() - before) / frames;
    // Rate times n, inverted, gives seconds per component: a 50 us frame of 10,000 components
    // yields 5e-9, printed as 5n.
    state.counters["ns_per_component"] = benchmark::Counter(
        static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK_TEMPLATE(BM_FrameOfComponents, Spinner)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_FrameOfComponents, Idle)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_SandboxSceneFrame(benchmark::State& state) {
    quillmoor_app::RunOptions o;
    o.scene = std::string(QUILLMOOR_SOURCE_DIR) + "/content/scenes/sandbox.json";
    quillmoor_app::HeadlessRun run(o);
    for (int i = 0; i < 10; ++i) run.Step();
    size_t before = test_support::AllocationCount();
    for (auto _ : state) run.Step();
    state.counters["allocs_per_frame"] =
        static_cast<double>(test_support::AllocationCount() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SandboxSceneFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
