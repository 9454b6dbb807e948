// The character controller against the shapes levels are made of, each case at three frame
// times. Every frame is watched: the capsule's axis never crosses a solid and never sinks into
// one, whatever the case asks of the end position.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineTypes.h"
#include "platform/math/Mathf.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/time/Time.h"

namespace platform {
namespace {

constexpr float FrameTimes[] = {1.0f / 30.0f, 1.0f / 60.0f, 1.0f / 144.0f};
constexpr float Walk = 3.0f;  // metres per second, the player's walking speed
constexpr float Running = 6.0f;
constexpr float Radius = 0.4f;  // the player's capsule
constexpr float Skin = 0.08f;
constexpr float Reach = Radius + Skin;  // how far the axis stays from a wall
constexpr float StandY = 1.0f + Skin;   // the moved position standing on the floor at y = 0
// Pressed into a crease the skin may give by up to half its width before it is pushed back.
constexpr float LeastClearance = Reach - Skin * 0.5f;
constexpr float Gravity = -9.81f;

// Walks its controller at a set velocity (metres per second, world) under gravity, as the
// player's code does, through the controller's Move.
class Walker final : public Component {
public:
    Vector3 velocity;
    float fall = 0.0f;
    void Update() override {
        auto* c = GetComponent<CharacterController>();
        float dt = Time::deltaTime();
        fall = c->isGrounded() ? -1.0f : fall + Gravity * dt;
        c->Move((velocity + Vector3{0, fall, 0}) * dt);
    }
};

// The watch's own ray leaves out what the player carries, as the player's sweeps do.
class NotCarriedBy final : public QueryFilter {
public:
    explicit NotCarriedBy(const Transform& carrier) : carrier_(carrier) {}
    bool Accepts(void* user) const override { return !static_cast<Collider*>(user)->transform().IsChildOf(&carrier_); }

private:
    const Transform& carrier_;
};

struct Solid {
    Vector3 centre;
    Vector3 half;
    Quaternion rotation;
};

class CharacterMotorTortureTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterEngineTypes(TypeRegistry::Global());
        engine = std::make_unique<Engine>();
        engine->errors().echoToStderr = false;
        solids.clear();
        Box({0, -0.5f, 0}, {30, 0.5f, 30});
    }

    void Box(Vector3 centre, Vector3 half, Quaternion rotation = Quaternion::identity()) {
        GameObject* go = engine->scene().CreateObject("Solid");
        go->transform().setPosition(centre);
        go->transform().setRotation(rotation);
        go->AddComponent<BoxCollider>()->size = half * 2.0f;
        solids.push_back({centre, half, rotation});
    }

    // A wall whose face is the line through `from` along `along`; the box lies to the side of
    // (-along.z, along.x).
    void Wall(Vector3 from, Vector3 along, float length, float thickness = 0.2f, float height = 3.0f) {
        Vector3 dir = along.normalized();
        Vector3 back{-dir.z, 0, dir.x};
        float yaw = std::atan2(dir.x, dir.z) * Mathf::Rad2Deg;
        Vector3 centre = from + dir * (length * 0.5f) + back * (thickness * 0.5f) + Vector3{0, height * 0.5f, 0};
        Box(centre, {thickness * 0.5f, height * 0.5f, length * 0.5f}, Quaternion::Euler(0, yaw, 0));
    }

    CharacterController& Player(Vector3 at) {
        GameObject* go = engine->scene().CreateObject("Player");
        go->transform().setPosition(at);
        controller = go->AddComponent<CharacterController>();
        controller->radius = Radius;
        walker = go->AddComponent<Walker>();
        return *controller;
    }

    Vector3 Position() const { return controller->transform().position(); }

    bool Inside(Vector3 p, const Solid& s) const {
        Vector3 local = Quaternion::Inverse(s.rotation) * (p - s.centre);
        return std::fabs(local.x) < s.half.x && std::fabs(local.y) < s.half.y && std::fabs(local.z) < s.half.z;
    }

    // Runs `seconds` at frame time `dt` walking at `velocity`, failing on any frame whose axis
    // crossed or entered a solid or sank below the floor.
    void WalkFor(float seconds, float dt, Vector3 velocity) {
        walker->velocity = velocity;
        PhysicsWorld& world = PhysicsSystem::Of(*engine).world();
        int frames = static_cast<int>(std::ceil(seconds / dt));
        Vector3 before = Position();
        for (int i = 0; i < frames; ++i) {
            engine->Frame(dt);
            Vector3 now = Position();
            Vector3 step = now - before;
            if (step.magnitude() > 1e-5f) {
                NotCarriedBy filter(controller->transform());
                auto hit = world.RayCast(before, step, step.magnitude(), PhysicsWorld::AllLayers, false, {}, &filter);
                ASSERT_FALSE(hit) << "frame " << i << ": the axis crossed a solid from " << Describe(before) << " to "
                                  << Describe(now);
            }
            for (const Solid& s : solids)
                ASSERT_FALSE(Inside(now, s)) << "frame " << i << ": the axis is inside a solid at " << Describe(now);
            ASSERT_GE(now.y, StandY - 0.02f) << "frame " << i << ": below the floor";
            before = now;
        }
    }

    static std::string Describe(Vector3 v) {
        return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
    }

    std::unique_ptr<Engine> engine;
    std::vector<Solid> solids;
    CharacterController* controller = nullptr;
    Walker* walker = nullptr;
};

Vector3 Heading(float degreesFromX) {
    float a = degreesFromX * Mathf::Deg2Rad;
    return {std::cos(a), 0, std::sin(a)};
}

// ---- lintels and beams ----

TEST_F(CharacterMotorTortureTest, LintelsAndBeams) {
    // Headroom is the gap between the standing capsule's top and the underside; the capsule
    // keeps its skin of air, so a gap under the skin blocks.
    struct Case {
        float headroom;
        bool passes;
    };
    const Case cases[] = {{0.05f, false}, {0.1f, true}, {0.2f, true}, {0.3f, true}, {0.42f, true}, {0.6f, true}};
    for (bool doorway : {false, true})
        for (Case c : cases)
            for (float dt : FrameTimes) {
                SCOPED_TRACE(std::string(doorway ? "lintel" : "beam") + " headroom " + std::to_string(c.headroom) +
                             " dt " + std::to_string(dt));
                TearDown();
                SetUp();
                float underside = 2.0f + Skin + c.headroom;
                Box({3, underside + 0.3f, 0}, {0.1f, 0.3f, doorway ? 0.6f : 10.0f});
                if (doorway) {  // jambs 1.2 m apart
                    Box({3, 1.5f, 5.6f}, {0.1f, 1.5f, 5.0f});
                    Box({3, 1.5f, -5.6f}, {0.1f, 1.5f, 5.0f});
                }
                Player({0, StandY, 0});
                WalkFor(3.0f, dt, {Walk, 0, 0});
                if (c.passes)
                    EXPECT_NEAR(Position().x, 9.0f, 0.05f) << "walked on at full speed";
                else
                    EXPECT_LT(Position().x, 2.9f - 0.1f) << "stopped before the beam";
                EXPECT_NEAR(Position().z, 0.0f, 0.01f);
            }
}

// ---- doorways ----

TEST_F(CharacterMotorTortureTest, Doorways) {
    // A wall across x = 3 with an opening of `width` centred on z = 0, walked from 3 m away,
    // aimed at the opening's middle at `angle` degrees off the wall's normal.
    struct Case {
        float width;
        float angle;
        bool passes;
    };
    const Case cases[] = {{0.9f, 0, false}, {1.0f, 0, true},  {1.2f, 0, true},   {1.5f, 0, true},  {0.9f, 30, false},
                          {1.2f, 30, true}, {1.5f, 30, true}, {0.9f, 60, false}, {1.2f, 60, true}, {1.5f, 60, true}};
    for (Case c : cases)
        for (float dt : FrameTimes) {
            SCOPED_TRACE("width " + std::to_string(c.width) + " angle " + std::to_string(c.angle) + " dt " +
                         std::to_string(dt));
            TearDown();
            SetUp();
            float half = c.width * 0.5f;
            Box({3.1f, 1.5f, half + 5.0f}, {0.1f, 1.5f, 5.0f});
            Box({3.1f, 1.5f, -half - 5.0f}, {0.1f, 1.5f, 5.0f});
            Box({3.1f, 2.6f, 0}, {0.1f, 0.4f, half});  // lintel at 2.2 m
            Vector3 dir = Heading(c.angle);
            Player(Vector3{3, StandY, 0} - dir * 3.0f);
            WalkFor(3.0f, dt, dir * Walk);
            if (c.passes) {
                EXPECT_GT(Position().x, 3.2f + Reach) << "through the opening";
            } else {
                EXPECT_LT(Position().x, 3.0f) << "held on the near side";
            }
        }
}

// ---- steps, stairs and slopes ----

TEST_F(CharacterMotorTortureTest, StepsAndStairs) {
    struct Case {
        float rise;
        int count;  // 1: a single ledge; more: a flight with 0.3 m treads
        bool climbs;
    };
    const Case cases[] = {{0.1f, 1, true},  {0.2f, 1, true}, {0.25f, 1, true}, {0.35f, 1, false},
                          {0.15f, 8, true}, {0.2f, 8, true}, {0.28f, 6, true}};
    for (Case c : cases)
        for (float dt : FrameTimes) {
            SCOPED_TRACE("rise " + std::to_string(c.rise) + " x" + std::to_string(c.count) + " dt " +
                         std::to_string(dt));
            TearDown();
            SetUp();
            for (int i = 0; i < c.count; ++i) {
                float top = c.rise * static_cast<float>(i + 1);
                float start = 2.0f + 0.3f * static_cast<float>(i);
                float end = 14.0f;
                Box({(start + end) * 0.5f, top * 0.5f, 0}, {(end - start) * 0.5f, top * 0.5f, 3});
            }
            Player({0, StandY, 0});
            WalkFor(4.0f, dt, {Walk, 0, 0});
            float top = c.rise * static_cast<float>(c.count);
            if (c.climbs) {
                EXPECT_NEAR(Position().y, StandY + top, 0.02f) << "stands on the top";
                EXPECT_GT(Position().x, 2.0f + 0.3f * static_cast<float>(c.count) + 1.0f) << "and walked on";
            } else {
                EXPECT_NEAR(Position().y, StandY, 0.02f);
                EXPECT_LT(Position().x, 2.0f - Radius);
            }
        }
}

TEST_F(CharacterMotorTortureTest, Slopes) {
    struct Case {
        float degrees;
        bool climbs;  // the limit is 45
    };
    const Case cases[] = {{15, true}, {30, true}, {40, true}, {50, false}, {60, false}, {75, false}};
    for (Case c : cases)
        for (float dt : FrameTimes) {
            SCOPED_TRACE("slope " + std::to_string(c.degrees) + " dt " + std::to_string(dt));
            TearDown();
            SetUp();
            // A ramp rising toward +x from the floor at x = 2, 8 m long.
            Quaternion tilt = Quaternion::AngleAxis(c.degrees, Vector3::forward());
            if ((tilt * Vector3::right()).y < 0.0f) tilt = Quaternion::AngleAxis(-c.degrees, Vector3::forward());
            Vector3 along = tilt * Vector3::right();
            Vector3 normal = tilt * Vector3::up();
            Box(Vector3{2, 0, 0} + along * 4.0f - normal * 0.1f, {4.0f, 0.1f, 3.0f}, tilt);
            Player({0, StandY, 0});
            WalkFor(3.0f, dt, {Walk, 0, 0});
            if (c.climbs)
                EXPECT_GT(Position().y, StandY + 1.0f) << "walked up";
            else
                EXPECT_LT(Position().y, StandY + 0.35f) << "held near the foot";
        }
}

// ---- inside corners ----

TEST_F(CharacterMotorTortureTest, InsideCorners) {
    // Two walls meet at the origin with `angle` degrees of room between them, opening toward -x.
    // Walked straight into the corner along its bisector, and slid along the first wall into it.
    for (float angle : {30.0f, 60.0f, 90.0f, 120.0f, 150.0f})
        for (bool slide : {false, true})
            for (float dt : FrameTimes) {
                SCOPED_TRACE("corner " + std::to_string(angle) + (slide ? " slid" : " straight") + " dt " +
                             std::to_string(dt));
                TearDown();
                SetUp();
                float h = angle * 0.5f;
                Vector3 a = Heading(180.0f - h), b = Heading(180.0f + h);  // the walls run out along a and b
                Wall(a * 6.0f, a * -1.0f, 6.0f);
                Wall({0, 0, 0}, b, 6.0f);
                Vector3 intoA{-a.z, 0, a.x}, intoB{b.z, 0, -b.x};  // from each wall into the room
                // The axis cannot come closer to the vertex than the reach over sin(half angle).
                float nearest = Reach / std::sin(h * Mathf::Deg2Rad);
                Vector3 start = Heading(180.0f) * (nearest + 2.5f);
                Vector3 dir = Heading(0.0f);
                if (slide) {
                    start = a * 4.0f + intoA * (Reach + 0.05f);
                    dir = a * -std::cos(20.0f * Mathf::Deg2Rad) - intoA * std::sin(20.0f * Mathf::Deg2Rad);
                }
                Player(start + Vector3{0, StandY, 0});
                WalkFor(3.0f, dt, dir * Walk);
                Vector3 flat{Position().x, 0, Position().z};
                EXPECT_GT(Vector3::Dot(flat, intoA), LeastClearance) << "clear of the first wall";
                EXPECT_GT(Vector3::Dot(flat, intoB), LeastClearance) << "clear of the second wall";
                // Into the corner it comes to rest there; slid along a wide one it may go on along the other wall.
                if (!slide || angle <= 90.0f) {
                    EXPECT_NEAR(flat.magnitude(), nearest, 0.05f) << "came to rest in the corner";
                }
            }
}

// ---- wedged between a box and a wall ----

TEST_F(CharacterMotorTortureTest, WedgedBetweenABoxAndAWall) {
    // A crate stands `gap` metres from a wall at x = 0 (face at x = 0, the crate to its east);
    // the player walks into the gap from the south, then pushes toward the wall and the crate.
    for (float gap : {0.7f, 0.9f, 0.95f})
        for (float dt : FrameTimes) {
            SCOPED_TRACE("gap " + std::to_string(gap) + " dt " + std::to_string(dt));
            TearDown();
            SetUp();
            Box({-0.1f, 1.5f, 0}, {0.1f, 1.5f, 10});
            Box({gap + 0.4f, 0.4f, 0}, {0.4f, 0.4f, 0.4f});
            Player({gap * 0.5f, StandY, -3});
            WalkFor(2.0f, dt, {0, 0, Walk});
            WalkFor(1.0f, dt, {-Walk, 0, Walk * 0.5f});
            WalkFor(1.0f, dt, {Walk, 0, Walk * 0.5f});
            EXPECT_GT(Position().x, LeastClearance) << "never into the wall";
        }
}

// ---- thin walls ----

TEST_F(CharacterMotorTortureTest, ThinWallsHoldAtWalkingAndRunningSpeed) {
    for (float speed : {Walk, Running, 20.0f})
        for (float angle : {0.0f, 45.0f})
            for (float dt : FrameTimes) {
                SCOPED_TRACE("speed " + std::to_string(speed) + " angle " + std::to_string(angle) + " dt " +
                             std::to_string(dt));
                TearDown();
                SetUp();
                Box({3.025f, 1.5f, 0}, {0.025f, 1.5f, 29});  // 0.05 m thick, near face at x = 3
                Player({0, StandY, 0});
                WalkFor(speed > 10.0f ? 1.0f : 2.0f, dt, Heading(angle) * speed);
                EXPECT_NEAR(Position().x, 3.0f - Reach, 0.02f) << "held on the near side";
            }
}

// ---- held items ----

TEST_F(CharacterMotorTortureTest, HeldItemsNeverPushOrCarryThePlayer) {
    // An item held in front of the eyes on a pivot that pitches with the view, as the player's
    // hands do: whatever its size and the pitch, standing still stays put and walking keeps
    // the asked speed.
    for (float size : {0.1f, 0.3f, 0.6f})
        for (float pitch : {-80.0f, -40.0f, 0.0f, 20.0f, 40.0f, 60.0f, 80.0f})
            for (bool body : {false, true})
                for (float dt : FrameTimes) {
                    SCOPED_TRACE("size " + std::to_string(size) + " pitch " + std::to_string(pitch) +
                                 (body ? " kinematic body" : " static") + " dt " + std::to_string(dt));
                    TearDown();
                    SetUp();
                    Player({0, StandY, 0});
                    GameObject* pivot = engine->scene().CreateObject("Eyes", &controller->transform());
                    pivot->transform().setLocalPosition({0, 0.8f, 0});
                    pivot->transform().setLocalRotation(Quaternion::Euler(pitch, 0, 0));
                    GameObject* item = engine->scene().CreateObject("Item", &pivot->transform());
                    item->transform().setLocalPosition({0.2f, -0.3f, 0.5f});
                    item->AddComponent<BoxCollider>()->size = {size, size, size};
                    if (body) item->AddComponent<Rigidbody>()->isKinematic = true;
                    WalkFor(1.0f, dt, {});
                    EXPECT_NEAR(Position().x, 0.0f, 1e-3f);
                    EXPECT_NEAR(Position().z, 0.0f, 1e-3f);
                    EXPECT_NEAR(Position().y, StandY, 0.01f);
                    WalkFor(1.0f, dt, {0, 0, Walk});
                    EXPECT_NEAR(Position().z, Walk * 1.0f, 0.1f);
                    EXPECT_NEAR(Position().x, 0.0f, 1e-3f);
                }
}

}  // namespace
}  // namespace platform
