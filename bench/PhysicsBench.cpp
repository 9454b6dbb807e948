// Physics costs on the peer workload's level: ray casts, character moves and a world step,
// the last at two level sizes to show statics cost nothing per step.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>

#include "platform/core/Transform.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterMotor.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/PhysicsWorld.h"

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

}  // namespace
