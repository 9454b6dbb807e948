// Long random play: the player, driven by a seeded random input script (walk, run, crouch,
// jump, look, take, drop, hide, attack), never leaves the level's solid hull and never falls
// below the floor. CI runs a few thousand frames per level; scripts/soak runs the long ones
// (QUILLMOOR_SOAK_FRAMES, QUILLMOOR_SOAK_SEED).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "app/HeadlessRun.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/input/InputSource.h"
#include "platform/input/InputState.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "support/EngineFixture.h"

namespace {

using platform::KeyCode;
using platform::Vector3;

// A portable generator, so a seed replays the same run on every machine.
class Lcg {
public:
    // The added 1 keeps seed 0 from starting at state 0; the unsigned arithmetic wraps, which is
    // well defined.
    explicit Lcg(std::uint64_t seed) : state_(seed * 2654435761u + 1u) {}
    std::uint32_t Next() {
        state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
        // The top 31 bits are kept because the low bits of a generator modulo 2^64 repeat after
        // short periods.
        return static_cast<std::uint32_t>(state_ >> 33);
    }
    // Gives 0 to n - 1; n must be above 0, since it is the divisor.
    int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint32_t>(n)); }
    // Both ends can be reached, in 10000 equal steps: for -12 to 12, a remainder of 5000 gives 0.
    float Range(float lo, float hi) { return lo + (hi - lo) * static_cast<float>(Next() % 10001u) / 10000.0f; }

private:
    std::uint64_t state_;
};

// Holds a random mix of the player's keys and a look for a random while, then picks again.
class RandomPlayer final : public platform::InputSource {
public:
    explicit RandomPlayer(std::uint64_t seed) : rng_(seed) {}

    void Apply(long long, platform::InputState& state) override {
        // framesLeft_ starts at 0, so the first call picks at once. A pick of 5 covers this frame
        // and four more before the count is down to 0 again.
        if (--framesLeft_ <= 0) Pick();
        // All four are released first, so a change from W to S does not leave both held.
        for (KeyCode key : kMoveKeys) state.SetKey(key, false);
        if (forward_ != 0) state.SetKey(forward_ > 0 ? KeyCode::W : KeyCode::S, true);
        if (side_ != 0) state.SetKey(side_ > 0 ? KeyCode::D : KeyCode::A, true);
        state.SetKey(KeyCode::LeftShift, run_);
        state.SetKey(KeyCode::LeftControl, crouch_);
        // Presses last one frame: down now, up on the next pick or the frame after.
        for (KeyCode key : kPressKeys) state.SetKey(key, key == press_ && pressFrame_);
        // Cleared after use, so the next call sends the key up even though press_ still names it.
        pressFrame_ = false;
        state.AddMouseDelta(look_);
    }

private:
    static constexpr KeyCode kMoveKeys[] = {KeyCode::W, KeyCode::A, KeyCode::S, KeyCode::D};
    static constexpr KeyCode kPressKeys[] = {KeyCode::Space, KeyCode::E, KeyCode::Q, KeyCode::H, KeyCode::Mouse0};

    // Every draw comes from the one generator, so adding, dropping or reordering a draw changes
    // what a given seed plays from there on.
    void Pick() {
        framesLeft_ = 5 + rng_.Below(90);
        // About a quarter of the picks stand still on this axis, 15 % go back (1/5 of the other
        // 3/4) and 60 % go forward, so the player covers ground.
        forward_ = rng_.Below(4) == 0 ? 0 : (rng_.Below(5) == 0 ? -1 : 1);
        side_ = rng_.Below(3) - 1;
        run_ = rng_.Below(3) == 0;
        crouch_ = rng_.Below(5) == 0;
        look_ = {rng_.Range(-12.0f, 12.0f), rng_.Range(-8.0f, 8.0f)};
        press_ = kPressKeys[rng_.Below(static_cast<int>(std::size(kPressKeys)))];
        pressFrame_ = rng_.Below(2) == 0;
    }

    Lcg rng_;
    int framesLeft_ = 0;
    int forward_ = 0, side_ = 0;
    bool run_ = false, crouch_ = false, pressFrame_ = false;
    platform::Vector2 look_;
    KeyCode press_ = KeyCode::Space;
};

// Starts inside out, with min above max, so an empty box contains nothing and the first Add sets
// both corners to its point. The lowest float is -max(), as numeric_limits<float>::min() is the
// smallest positive normal value.
struct Bounds {
    Vector3 min{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
                std::numeric_limits<float>::max()};
    Vector3 max{-std::numeric_limits<float>::max(), -std::numeric_limits<float>::max(),
                -std::numeric_limits<float>::max()};
    void Add(Vector3 p) {
        min = {std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z)};
    }
    bool Contains(Vector3 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y && p.z >= min.z && p.z <= max.z;
    }
};

// The bounding box of the level's solid static boxes.
Bounds SolidHull(platform::Scene& scene) {
    Bounds hull;
    for (platform::Component* component : scene.Ordered()) {
        auto* box = dynamic_cast<platform::BoxCollider*>(component);
        // Triggers stop nothing, and a box with a Rigidbody may move, so neither can count as the
        // level's fixed shell.
        if (box == nullptr || box->isTrigger || box->GetComponent<platform::Rigidbody>() != nullptr) continue;
        const platform::Transform& t = box->transform();
        for (int corner = 0; corner < 8; ++corner) {
            // Each bit of corner picks the side on one axis: 5 is binary 101, giving +x, -y, +z.
            Vector3 sign{corner & 1 ? 0.5f : -0.5f, corner & 2 ? 0.5f : -0.5f, corner & 4 ? 0.5f : -0.5f};
            // Corners go through the transform one by one, so a rotated box still widens the hull
            // by its full reach.
            hull.Add(t.TransformPoint(box->center + Vector3::Scale(box->size, sign)));
        }
    }
    return hull;
}

long long EnvOr(const char* name, long long fallback) {
    const char* v = std::getenv(name);
    return v != nullptr && *v != '\0' ? std::atoll(v) : fallback;
}

struct Level {
    const char* scene;
    bool addWalls;  // the items scene is open on three sides: walls along its floor's edges
};

class ContainmentTest : public ::testing::TestWithParam<Level> {};

TEST_P(ContainmentTest, RandomPlayNeverLeavesTheHullOrFallsBelowTheFloor) {
    const Level& level = GetParam();
    const long long frames = EnvOr("QUILLMOOR_SOAK_FRAMES", 3000);
    const long long firstSeed = EnvOr("QUILLMOOR_SOAK_SEED", 1);
    const int seeds = static_cast<int>(EnvOr("QUILLMOOR_SOAK_SEEDS", 2));
    for (long long seed = firstSeed; seed < firstSeed + seeds; ++seed) {
        SCOPED_TRACE(std::string(level.scene) + " seed " + std::to_string(seed));
        quillmoor_app::RunOptions options;
        options.scene = test_support::SourceDir() + "/content/scenes/" + level.scene;
        quillmoor_app::HeadlessRun run(options);
        run.engine().errors().echoToStderr = false;
        platform::Scene& scene = run.engine().scene();
        if (level.addWalls) {
            for (int side = 0; side < 4; ++side) {
                platform::GameObject* wall = scene.CreateObject("TestWall");
                bool alongX = side < 2;
                // Walls are 0.3 thick, so a centre at 10.15 puts the inner face at 10.0 and the
                // outer at 10.3; the length of 20.6 reaches both outer faces and closes the
                // corners.
                float at = side % 2 == 0 ? 10.15f : -10.15f;
                wall->transform().setPosition(alongX ? Vector3{0, 2, at} : Vector3{at, 2, 0});
                wall->AddComponent<platform::BoxCollider>()->size =
                    alongX ? Vector3{20.6f, 4, 0.3f} : Vector3{0.3f, 4, 20.6f};
            }
        }
        RandomPlayer player(static_cast<std::uint64_t>(seed));
        run.engine().input().SetSource(&player);
        platform::GameObject* body = scene.FindByPath("Player");
        ASSERT_NE(body, nullptr);
        run.Step();
        // Taken once the added walls are in place and one step has run, then fixed for the rest of
        // the run.
        Bounds hull = SolidHull(scene);
        platform::RaycastHit below;
        // The mask leaves out the player's own layer, or the ray could end on the player's
        // collider: layer 3 would give ~8.
        ASSERT_TRUE(platform::Physics::Raycast(body->transform().position(), Vector3::down(), below, 5.0f,
                                               ~(1u << body->layer)));
        float floorY = below.point.y;
        Bounds visited;
        // Starts at 1 because the step before the hull was taken was the first frame, so the run
        // makes exactly frames steps.
        for (long long f = 1; f < frames; ++f) {
            run.Step();
            Vector3 p = body->transform().position();
            ASSERT_TRUE(hull.Contains(p)) << "frame " << f << " at (" << p.x << ", " << p.y << ", " << p.z << ")";
            ASSERT_GT(p.y, floorY) << "frame " << f << ": below the floor";
            visited.Add(p);
        }
        // Soak runs say what they covered, so a report can name frames, seeds and reach.
        if (std::getenv("QUILLMOOR_SOAK_FRAMES") != nullptr)
            std::printf("%s seed %lld: %lld frames inside, visited (%.2f, %.2f, %.2f) .. (%.2f, %.2f, %.2f)\n",
                        level.scene, seed, frames, visited.min.x, visited.min.y, visited.min.z, visited.max.x,
                        visited.max.y, visited.max.z);
    }
}

// addWalls alone picks the name, and names must be unique in a suite, so another level would need
// a wider rule.
INSTANTIATE_TEST_SUITE_P(Levels, ContainmentTest,
                         ::testing::Values(Level{"demo.json", false}, Level{"items.json", true}),
                         [](const auto& info) { return std::string(info.param.addWalls ? "Items" : "Demo"); });

}  // namespace
