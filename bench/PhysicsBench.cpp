// Physics costs on the peer workload's level: ray casts, character moves and a world step,
// the last at two level sizes to show statics cost nothing per step.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>

#include "app/TypeModules.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/engine/Engine.h"
#include "platform/math/Mathf.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/CharacterMotor.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/time/Time.h"
#include "support/AllocationCounter.h"

namespace {

using namespace platform;

// The peer workload's portable generator, so the level matches the other engine's run.
class Lcg {
public:
    float Next() {
        state_ = (state_ * 1103515245u + 12345u) % 2147483648u;
        return static_cast<float>(state_) / 2147483648.0f;
    }
    float Range(float lo, float hi) { return lo + (hi - lo) * Next(); }

private:
    std::uint64_t state_ = 12345;
};

constexpr std::uint32_t BoxLayerMask = 1u << 1;

// Calls `add(centre, halfExtents, layer)` for the floor and every box of the level.
template <class Add>
void ForEachLevelBox(int boxes, Add add) {
    int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(boxes))));
    float extent = side * 4.0f;
    add(Vector3{0, -0.5f, 0}, Vector3{extent, 0.5f, extent}, 0);
    Lcg rng;
    float origin = -(side - 1) * 2.0f;
    for (int i = 0; i < boxes; ++i) {
        float jx = rng.Range(-0.8f, 0.8f), jz = rng.Range(-0.8f, 0.8f);
        float ex = rng.Range(0.3f, 0.8f), ey = rng.Range(0.5f, 1.5f), ez = rng.Range(0.3f, 0.8f);
        add(Vector3{origin + (i % side) * 4.0f + jx, ey, origin + (i / side) * 4.0f + jz}, Vector3{ex, ey, ez}, 1);
    }
}

void BuildLevel(PhysicsWorld& world, int boxes) {
    ForEachLevelBox(boxes, [&](Vector3 centre, Vector3 halfExtents, int layer) {
        ColliderDesc box;
        box.shape = ShapeDesc::Box(halfExtents);
        box.position = centre;
        box.layer = layer;
        world.AddStatic(box);
    });
}

struct Level {
    explicit Level(int boxes) {
        BuildLevel(world, boxes);
        ColliderDesc capsule;
        capsule.shape = ShapeDesc::Capsule(0.4f, 1.8f);
        capsule.position = {0, 1, 0};
        player = world.AddCharacter(capsule);
        shape.radius = 0.4f;
        shape.height = 1.8f;
        motor = std::make_unique<CharacterMotor>(world, player);
        // A few moving bodies so a step has real work besides the character.
        for (int i = 0; i < 8; ++i) {
            ColliderDesc crate;
            crate.shape = ShapeDesc::Box({0.25f, 0.25f, 0.25f});
            crate.position = {1.0f + i * 0.6f, 3.0f + i, 1.0f};
            world.AddRigidBody(crate, {});
        }
        // Let the broadphase settle statics into its static tree, as after a level load.
        for (int i = 0; i < 300; ++i) world.Step(0.02f);
        world.Settle();
    }

    PhysicsWorld world;
    PhysicsHandle player;
    CharacterShape shape;
    std::unique_ptr<CharacterMotor> motor;
};

void BM_RayCast(benchmark::State& state) {
    Level scene(static_cast<int>(state.range(0)));
    float heading = 0.0f;
    int hits = 0;
    for (auto _ : state) {
        heading += 0.01f;
        Vector3 origin{std::sin(heading * 0.3f) * 20.0f, 1.7f, std::cos(heading * 0.7f) * 20.0f};
        auto hit = scene.world.RayCast(origin, {std::sin(heading), 0, std::cos(heading)}, 3.0f, BoxLayerMask);
        hits += hit.has_value();
        benchmark::DoNotOptimize(hit);
    }
    state.counters["hitRate"] = benchmark::Counter(hits, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_RayCast)->Arg(1000)->Arg(10000);

void BM_StepWithStatics(benchmark::State& state) {
    Level scene(static_cast<int>(state.range(0)));
    for (auto _ : state) scene.world.Step(0.02f);
}
BENCHMARK(BM_StepWithStatics)->Arg(1000)->Arg(10000);

// The peer workload's player: 4 m/s forward, 1 m/s sideways, gravity, heading turning slowly.
void BM_CharacterMove(benchmark::State& state) {
    Level scene(static_cast<int>(state.range(0)));
    constexpr float dt = 1.0f / 60.0f;
    Vector3 position{0, 1, 0};
    float heading = 0.0f, fall = 0.0f;
    int wallFrames = 0;
    for (auto _ : state) {
        heading += 0.25f * dt;
        Vector3 forward{std::sin(heading), 0, std::cos(heading)};
        Vector3 right{forward.z, 0, -forward.x};
        fall = scene.motor->isGrounded() ? -0.5f : fall - 9.8f * dt;
        Vector3 motion = (forward * 4.0f + right * 1.0f + Vector3{0, fall, 0}) * dt;
        MoveResult r = scene.motor->Move(position, motion, scene.shape, PhysicsWorld::AllLayers);
        position = r.position;
        scene.world.SetPose(scene.player, position, Quaternion::identity());
        wallFrames += HasFlag(r.flags, CollisionFlags::Sides);
    }
    state.counters["wallRate"] = benchmark::Counter(wallFrames, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_CharacterMove)->Arg(1000)->Arg(10000);

// The same level as BoxCollider components on the engine's physics system: a step must not
// grow with the level, as statics are only re-read when changed (and 64 per step in turn).
struct ComponentLevel {
    explicit ComponentLevel(int boxes) {
        ForEachLevelBox(boxes, [&](Vector3 centre, Vector3 halfExtents, int layer) {
            GameObject* go = engine.scene().CreateObject("Box");
            go->layer = layer;
            go->transform().setPosition(centre);
            go->AddComponent<BoxCollider>()->size = halfExtents * 2.0f;
            last = &go->transform();
        });
        for (int i = 0; i < 300; ++i) physics.PhysicsStep(0.02f);
    }

    Engine engine;
    PhysicsSystem& physics = PhysicsSystem::Of(engine);
    Transform* last = nullptr;
};

// Nothing in the level moves.
void BM_PhysicsSystemStep(benchmark::State& state) {
    ComponentLevel level(static_cast<int>(state.range(0)));
    for (auto _ : state) level.physics.PhysicsStep(0.02f);
    state.counters["statics"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_PhysicsSystemStep)->Arg(1000)->Arg(10000);

// Code moves one static box each step (a door, a lift): only that one is re-read.
void BM_PhysicsSystemStepMovingOneStatic(benchmark::State& state) {
    ComponentLevel level(static_cast<int>(state.range(0)));
    Vector3 home = level.last->position();
    float phase = 0.0f;
    for (auto _ : state) {
        phase += 0.02f;
        level.last->setPosition(home + Vector3{std::sin(phase) * 0.1f, 0, 0});
        level.physics.PhysicsStep(0.02f);
    }
}
BENCHMARK(BM_PhysicsSystemStepMovingOneStatic)->Arg(1000)->Arg(10000);

// The peer workload's player as the game runs it: one controller move, one ray from the head
// along the walk, and the physics step, through whole engine frames (nothing else in the level).
class WalkingPlayer final : public Component {
public:
    void Awake() override { controller_ = GetComponent<CharacterController>(); }
    void Update() override {
        float dt = Time::deltaTime();
        Vector3 ahead{-std::sin(heading_), 0, -std::cos(heading_)};
        Vector3 side{-ahead.z, 0, ahead.x};
        transform().setRotation(Quaternion::Euler(0, heading_ * Mathf::Rad2Deg + 180.0f, 0));
        fall_ -= 9.8f * dt;
        CollisionFlags flags = controller_->Move((ahead * 4.0f + side * 1.0f + Vector3{0, fall_, 0}) * dt);
        if (controller_->isGrounded() && fall_ < 0) fall_ = 0;
        wallFrames += HasFlag(flags, CollisionFlags::Sides);
        RaycastHit hit;
        rayHits += Physics::Raycast(transform().position() + Vector3{0, 0.7f, 0}, ahead, hit, 3.0f, BoxLayerMask);
        heading_ += 0.25f * dt;
    }

    static void Reflect(TypeBuilder<WalkingPlayer>& t) { t.Base<Component>(); }

    int wallFrames = 0;
    int rayHits = 0;

private:
    CharacterController* controller_ = nullptr;
    float heading_ = 0.0f;
    float fall_ = 0.0f;
};

void BM_PlayerFrame(benchmark::State& state) {
    constexpr float dt = 1.0f / 60.0f;
    // The level's types known, as in the game: the frame then calls only what each overrides.
    quillmoor_app::RegisterAllTypes();
    TypeRegistry::Global().Register<WalkingPlayer>("WalkingPlayer");
    EngineSettings settings;
    settings.fixedDeltaTime = dt;
    Engine engine(settings);
    auto scene = std::make_unique<Scene>("Level");
    ForEachLevelBox(static_cast<int>(state.range(0)), [&](Vector3 centre, Vector3 halfExtents, int layer) {
        GameObject* go = scene->CreateObject("Box");
        go->layer = layer;
        go->transform().setPosition(centre);
        go->AddComponent<BoxCollider>()->size = halfExtents * 2.0f;
    });
    GameObject* go = scene->CreateObject("Player");
    go->transform().setPosition({0, 1, 0});
    auto* controller = go->AddComponent<CharacterController>();
    controller->radius = 0.4f;
    controller->height = 1.8f;
    controller->skinWidth = 0.0f;
    controller->stepOffset = 0.0f;
    auto* player = go->AddComponent<WalkingPlayer>();
    engine.SetScene(std::move(scene));
    for (int i = 0; i < 60; ++i) engine.Frame(dt);  // landed, pools warm

    int frames = 0;
    player->wallFrames = player->rayHits = 0;
    std::size_t before = test_support::AllocationCount();
    for (auto _ : state) {
        engine.Frame(dt);
        ++frames;
    }
    std::size_t allocations = test_support::AllocationCount() - before;
    state.counters["allocs/frame"] = static_cast<double>(allocations) / frames;
    state.counters["wallRate"] = static_cast<double>(player->wallFrames) / frames;
    state.counters["rayRate"] = static_cast<double>(player->rayHits) / frames;
}
BENCHMARK(BM_PlayerFrame)->Arg(1000)->Arg(10000);

}  // namespace
