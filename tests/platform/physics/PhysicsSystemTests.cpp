/*
 * Checks collider, rigidbody and character controller components as a game would meet them: built
 * into a real engine's scene, stepped a frame at a time, and observed through trigger callbacks,
 * transforms, ray casts and the engine's error list. The fixture makes a fresh engine for each
 * test, and its helpers put objects into whichever scene that engine currently holds. Characters
 * are moved by the test itself, after the frame, so a frame's trigger callbacks reflect where the
 * previous move left the character. Expected positions come from plain geometry: a box is given by
 * its full size about its centre, and the default character is a capsule 2 m high and 0.5 m in
 * radius that keeps 0.08 m clear of what it meets.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Transform.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineTypes.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scenes/SceneLoader.h"
#include "support/AllocationCounter.h"

namespace platform {
namespace {

constexpr float Step = 0.02f;  // one frame is one physics step

// Writes down each callback in the order received, with the other object's name, so a test can
// compare whole sequences and count steps of overlap.
class TriggerLog final : public Component {
public:
    std::vector<std::string> log;
    void OnTriggerEnter(Collider& other) override { log.push_back("enter " + other.gameObject().name); }
    void OnTriggerStay(Collider& other) override { log.push_back("stay " + other.gameObject().name); }
    void OnTriggerExit(Collider& other) override { log.push_back("exit " + other.gameObject().name); }
};

// Counts callbacks without building strings, so it can sit in a scene whose heap allocations are
// being counted.
class TriggerCounter final : public Component {
public:
    int events = 0;
    void OnTriggerEnter(Collider&) override { ++events; }
    void OnTriggerStay(Collider&) override { ++events; }
    void OnTriggerExit(Collider&) override { ++events; }
};

// Collapses runs of "stay X" so sequences read as enter, stay, exit.
std::vector<std::string> Compact(const std::vector<std::string>& log) {
    std::vector<std::string> out;
    // Only a stay line equal to the line just before it is dropped. A repeated enter or exit is
    // kept, so a doubled event still makes the comparison fail.
    for (const auto& line : log)
        if (out.empty() || out.back() != line || line.rfind("stay", 0) != 0) out.push_back(line);
    return out;
}

class PhysicsSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        // This runs before each test on the one global registry, so registering the same types
        // again has to be harmless.
        RegisterEngineTypes(TypeRegistry::Global());
        engine = std::make_unique<Engine>();
        engine->errors().echoToStderr = false;
    }
    void TearDown() override { engine.reset(); }

    // The second argument only names the source; the scene comes from the text itself.
    void LoadJson(const std::string& json) { engine->SetScene(SceneLoader::LoadText(json, "test.json")); }

    // Throws when the path finds nothing, so a misspelt name ends the test with a message instead
    // of a null dereference.
    GameObject& Find(const std::string& path) {
        GameObject* go = engine->scene().FindByPath(path);
        if (go == nullptr) throw std::runtime_error("no object " + path);
        return *go;
    }

    GameObject& Object(const std::string& name, Vector3 position) {
        GameObject* go = engine->scene().CreateObject(name);
        go->transform().setPosition(position);
        return *go;
    }

    // The size is the full extent, not the half extents that the physics world's own shapes take.
    BoxCollider& Box(const std::string& name, Vector3 position, Vector3 size, bool isTrigger = false) {
        auto* box = Object(name, position).AddComponent<BoxCollider>();
        box->size = size;
        box->isTrigger = isTrigger;
        return *box;
    }

    // One metre thick and centred at y = -0.5, so the walking surface is at y = 0.
    BoxCollider& Floor() { return Box("Floor", {0, -0.5f, 0}, {100, 1, 100}); }

    // A character standing on the floor has its centre at y = 1.08: half its height of 2 plus the
    // 0.08 m gap. The log is kept in playerLog, which refers to the latest player made here.
    CharacterController& Player(Vector3 position) {
        GameObject& go = Object("Player", position);
        auto* cc = go.AddComponent<CharacterController>();
        playerLog = go.AddComponent<TriggerLog>();
        return *cc;
    }

    void Frame() { engine->Frame(Step); }

    std::unique_ptr<Engine> engine;
    // Null until Player() runs; a test that adds its controller directly leaves it so.
    TriggerLog* playerLog = nullptr;
};

TEST_F(PhysicsSystemTest, TriggerEnterStayExitReachBothObjects) {
    BoxCollider& zone = Box("Zone", {0, 1, 0}, {2, 2, 2}, true);
    auto* zoneLog = zone.gameObject().AddComponent<TriggerLog>();
    Floor();
    CharacterController& player = Player({-4, 1.08f, 0});

    // Frame i sees the player at x = -4 + 0.25 i, as the move follows the frame. It first touches
    // at i = 10 (x = -1.5), last at i = 22 (x = 1.5), and the exit comes at i = 23, well before
    // the 32 frames are over.
    for (int i = 0; i < 32; ++i) {
        Frame();
        player.Move({0.25f, -0.01f, 0});
    }
    EXPECT_EQ(Compact(zoneLog->log), (std::vector<std::string>{"enter Player", "stay Player", "exit Player"}));
    EXPECT_EQ(Compact(playerLog->log), (std::vector<std::string>{"enter Zone", "stay Zone", "exit Zone"}));
    // Touching counts: x = -1.5 to 1.5 in 0.25 m moves (capsule radius 0.5, box half-width 1) is
    // 13 steps of overlap, then one exit.
    EXPECT_EQ(zoneLog->log.size(), 13u + 1u);
}

// An overlap can end without anyone moving. The player stands still inside the zone while its
// controller is switched off and on and the zone is then destroyed, and each ending must give
// exactly one exit.
TEST_F(PhysicsSystemTest, DisablingOrDestroyingASideEndsTheOverlap) {
    BoxCollider& zone = Box("Zone", {0, 1, 0}, {2, 2, 2}, true);
    auto* zoneLog = zone.gameObject().AddComponent<TriggerLog>();
    Floor();
    CharacterController& player = Player({0, 1.08f, 0});
    Frame();
    Frame();
    // Asserted rather than expected, because the later calls to back() need a log that is not
    // empty.
    ASSERT_EQ(zoneLog->log, (std::vector<std::string>{"enter Player", "stay Player"}));

    player.enabled = false;
    Frame();
    EXPECT_EQ(zoneLog->log.back(), "exit Player");
    EXPECT_EQ(playerLog->log.back(), "exit Zone") << "the object is active, so its components hear it";
    // The size is noted after the exit, so that a second exit or a stray stay in the next frame
    // would show.
    size_t quiet = zoneLog->log.size();
    Frame();
    EXPECT_EQ(zoneLog->log.size(), quiet);
    EXPECT_EQ(player.Move({1, 0, 0}), CollisionFlags::None);
    EXPECT_EQ(player.transform().position(), Vector3(0, 1.08f, 0)) << "a disabled controller does not move";

    player.enabled = true;
    // Switching the controller on again counts as a new overlap, so an enter comes, not a stay.
    Frame();
    EXPECT_EQ(zoneLog->log.back(), "enter Player");

    // The zone's log sits on the object being destroyed, so from here on only the player's log is
    // read.
    engine->scene().Destroy(&zone.gameObject());
    Frame();
    EXPECT_EQ(playerLog->log.back(), "exit Zone");
    size_t afterExit = playerLog->log.size();
    Frame();
    EXPECT_EQ(playerLog->log.size(), afterExit);
}

// The ball drops 4.75 m, which takes about one second of the three simulated; the rest is for
// settling. It crosses the zone between y = 2.5 and 1.5 and comes to rest with its centre one
// radius, 0.25 m, above the floor.
TEST_F(PhysicsSystemTest, RigidbodyFallsThroughATriggerOntoTheFloor) {
    Floor();
    BoxCollider& zone = Box("Zone", {0, 2, 0}, {4, 1, 4}, true);
    auto* zoneLog = zone.gameObject().AddComponent<TriggerLog>();
    GameObject& ball = Object("Ball", {0, 5, 0});
    ball.AddComponent<SphereCollider>()->radius = 0.25f;
    auto* body = ball.AddComponent<Rigidbody>();
    for (int i = 0; i < 150; ++i) Frame();
    EXPECT_EQ(Compact(zoneLog->log), (std::vector<std::string>{"enter Ball", "stay Ball", "exit Ball"}));
    EXPECT_NEAR(ball.transform().position().y, 0.25f, 0.02f);
    EXPECT_NEAR(body->velocity().magnitude(), 0.0f, 0.05f);
    EXPECT_EQ(body->gameObject().GetComponent<SphereCollider>()->attachedRigidbody(), body);
}

// Only the carrier is moved, so the physics side must notice a change in the platform's world pose
// that came through its parent.
TEST_F(PhysicsSystemTest, KinematicBodyCarriedByItsParentFollowsEachStep) {
    GameObject& carrier = Object("Carrier", {0, 0, 0});
    GameObject& platform = Object("Platform", {0, 1, 5});
    platform.transform().SetParent(&carrier.transform());
    platform.AddComponent<BoxCollider>();
    platform.AddComponent<Rigidbody>()->isKinematic = true;
    // This frame lets the body exist at its first place, so that the next one has to move it and
    // not just create it.
    Frame();
    carrier.transform().setPosition({3, 0, 0});
    Frame();
    RaycastHit hit;
    // The ray starts at the platform's new x. The default box is 1 m deep, so its near face is at
    // z = 5 - 0.5 = 4.5.
    ASSERT_TRUE(Physics::Raycast({3, 1, 0}, {0, 0, 1}, hit, 10.0f));
    EXPECT_EQ(hit.transform, &platform.transform());
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_EQ(platform.transform().position(), Vector3(3, 1, 5)) << "a kinematic body never moves its transform";
}

// The switch from kinematic and the new velocity are given with no step between them, as when a
// held item is thrown. The velocity must take hold on a body that was kinematic a line earlier.
TEST_F(PhysicsSystemTest, BodyReleasedFromKinematicKeepsTheVelocityGivenAtOnce) {
    GameObject& item = Object("Item", {0, 5, 0});
    item.AddComponent<BoxCollider>()->size = {0.2f, 0.2f, 0.2f};
    auto* body = item.AddComponent<Rigidbody>();
    body->isKinematic = true;
    Frame();
    Frame();
    EXPECT_EQ(item.transform().position(), Vector3(0, 5, 0));

    body->isKinematic = false;
    body->setVelocity({0, 0, 10});
    // Read back before any step, so the value has to be available at once.
    EXPECT_EQ(body->velocity(), Vector3(0, 0, 10));
    Frame();
    // One step at 10 m/s covers 0.2 m.
    EXPECT_NEAR(item.transform().position().z, 10.0f * Step, 1e-3f);
    EXPECT_LT(item.transform().position().y, 5.0f) << "gravity applies once released";
}

TEST_F(PhysicsSystemTest, CharacterPassesThroughLayersIgnoredForItsOwn) {
    Floor();
    // The box spans x from 1.3 to 1.7 at chest height, so it can be neither stepped onto nor
    // walked under.
    BoxCollider& held = Box("Held", {1.5f, 1, 0}, {0.4f, 0.4f, 0.4f});
    held.gameObject().layer = 9;
    held.gameObject().AddComponent<Rigidbody>()->isKinematic = true;
    CharacterController& player = Player({0, 1.08f, 0});
    Physics::IgnoreLayerCollision(0, 9);
    // Asked with the layers the other way round: the setting holds for the pair, whatever the
    // order.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 0));
    for (int i = 0; i < 30; ++i) {
        Frame();
        player.Move({0.1f, -0.05f, 0});
    }
    // Thirty moves of 0.1 m arrive in full, which is possible only by passing through the held
    // box.
    EXPECT_NEAR(player.transform().position().x, 3.0f, 1e-3f);
    Physics::IgnoreLayerCollision(0, 9, false);
    for (int i = 0; i < 30; ++i) {
        Frame();
        player.Move({-0.1f, -0.05f, 0});
    }
    // The way back would end at x = 0, but the character stops at 2.28: the box's far face at 1.7,
    // plus the radius 0.5 and the 0.08 m gap.
    EXPECT_NEAR(player.transform().position().x, 1.5f + 0.2f + 0.58f, 0.01f) << "blocked again";
}

TEST_F(PhysicsSystemTest, RaycastFindsABoxColliderObject) {
    BoxCollider& box = Box("Crate", {0, 1, 5}, {1, 1, 1});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, hit)) << "seen before any step";
    EXPECT_EQ(hit.collider, &box);
    EXPECT_EQ(hit.transform, &box.transform());
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_EQ(hit.point, Vector3(0, 1, 4.5f));
    // The near face is 4.5 m away, so a 4 m ray falls short.
    EXPECT_FALSE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, 4.0f));

    // A static moved by code is found at its new place after the next step.
    box.transform().setPosition({0, 1, 8});
    Frame();
    ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 7.5f, 1e-3f);
    // Growing the depth from 1 to 3 about the centre at z = 8 brings the near face from 7.5 to
    // 6.5.
    box.size = {1, 1, 3};
    Frame();
    ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 6.5f, 1e-3f) << "a resized collider is rebuilt";
}

// Three boxes stand in line on one ray, so the collider returned tells which of them the mask and
// the trigger setting let through.
TEST_F(PhysicsSystemTest, RaycastMasksLayersAndTriggers) {
    BoxCollider& near = Box("Near", {0, 1, 3}, {1, 1, 1}, true);
    BoxCollider& middle = Box("Middle", {0, 1, 6}, {1, 1, 1});
    BoxCollider& far = Box("Far", {0, 1, 9}, {1, 1, 1});
    middle.gameObject().layer = Physics::IgnoreRaycastLayer;
    far.gameObject().layer = 8;
    Frame();
    struct Case {
        bool hitTriggers;
        std::uint32_t mask;
        const Collider* expected;
    };
    // The default mask leaves out the ignore-raycast layer, so with triggers off the ray passes
    // the middle box and meets the far one; AllLayers brings the middle one back. Layer 0 holds
    // only the trigger, so without triggers that mask finds nothing.
    const Case cases[] = {
        {true, Physics::DefaultRaycastLayers, &near},
        {false, Physics::DefaultRaycastLayers, &far},
        {false, Physics::AllLayers, &middle},
        {false, 1u << 8, &far},
        {true, 1u << 0, &near},
        {false, 1u << 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mask);
        Physics::setQueriesHitTriggers(c.hitTriggers);
        RaycastHit hit;
        bool found = Physics::Raycast({0, 1, 0}, {0, 0, 1}, hit, 100.0f, c.mask);
        EXPECT_EQ(found ? hit.collider : nullptr, c.expected);
    }
    // The last case leaves the switch off, so it is turned on again here.
    Physics::setQueriesHitTriggers(true);
}

TEST_F(PhysicsSystemTest, CharacterControllerSlidesAlongAWallAndStepsUp) {
    Floor();
    Box("Wall", {3, 2, 0}, {1, 4, 40});          // face at x = 2.5
    Box("Step", {0, 0.125f, 6}, {4, 0.25f, 4});  // near edge at z = 4, 0.25 high
    // The 60 diagonal moves ask for x = 7 and z = 6. The wall stops x at 2.5 - 0.5 - 0.08 = 1.92
    // after about ten moves, while z runs its full course and ends halfway along the step.
    CharacterController& player = Player({1, 1.08f, 0});
    Transform& t = player.transform();

    // Diagonally into the wall: the part along it is kept, and the step is climbed on the way.
    for (int i = 0; i < 60; ++i) {
        Frame();
        player.Move({0.1f, -0.05f, 0.1f});
    }
    EXPECT_NEAR(t.position().x, 2.5f - 0.5f - 0.08f, 0.01f);
    EXPECT_NEAR(t.position().z, 6.0f, 0.05f);
    EXPECT_NEAR(t.position().y, 1.08f + 0.25f, 0.01f);
    EXPECT_TRUE(player.isGrounded());
    EXPECT_TRUE(HasFlag(player.collisionFlags(), CollisionFlags::Sides));
    // Velocity is what was really moved over the frame: 0.1 m in 0.02 s is 5 m/s along the wall,
    // and nothing into it.
    EXPECT_NEAR(player.velocity().z, 0.1f / Step, 0.01f);
    EXPECT_NEAR(player.velocity().x, 0.0f, 0.01f);
}

// Compared exactly, with no tolerance. A speed worked out from the difference of two positions
// would carry their rounding, and the uneven start makes that rounding show.
TEST_F(PhysicsSystemTest, AnUnobstructedMoveReportsExactlyTheAskedSpeed) {
    Floor();
    CharacterController& player = Player({0.37f, 1.08f, -2.9f});
    Frame();
    player.Move({0, -0.05f, 0});
    for (int i = 0; i < 200; ++i) {
        Frame();
        // The z part is 0.03 * 0.02 * 100 = 0.06 m a move, which is 3 m/s; the x part gives 0.06
        // m/s. An assertion stops at the first wrong move instead of reporting up to 200.
        player.Move({0.06f * Step, -0.05f, 0.03f * Step * 100.0f});
        ASSERT_EQ(player.velocity().x, 0.06f) << "move " << i;
        ASSERT_EQ(player.velocity().z, 3.0f) << "move " << i;
    }
}

TEST_F(PhysicsSystemTest, NonFiniteMotionIsRefusedOnceReportedAndTheCharacterStaysPut) {
    Floor();
    CharacterController& player = Player({0, 1.08f, 0});
    Frame();
    player.Move({0.1f, -0.05f, 0});
    Vector3 before = player.transform().position();
    float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    // Each component in turn gets a bad value, then all of them. One NaN stored in the position
    // would spread to whatever is computed from it, and would also fail the comparison below,
    // since NaN equals nothing.
    for (Vector3 bad : {Vector3{nan, 0, 0}, Vector3{0, -inf, 0}, Vector3{0, 0, inf}, Vector3{nan, nan, nan}}) {
        Frame();
        player.Move(bad);
        EXPECT_EQ(player.transform().position(), before);
    }
    EXPECT_EQ(engine->errors().count(), 1u) << "one line for the run of bad moves";
    Frame();
    player.Move({0.1f, -0.05f, 0});
    EXPECT_NEAR(player.transform().position().x, before.x + 0.1f, 1e-4f) << "a good move goes again";
}

TEST_F(PhysicsSystemTest, RaysSeeActivationEnabledLayerAndDestructionAtOnce) {
    // No physics step runs between the change and the ray: as while the game is paused.
    struct Case {
        const char* change;
        bool seenAfter;
    };
    // The first four cases hide a visible box; the last three show one that began hidden, so both
    // directions are covered.
    const Case cases[] = {{"disable", false}, {"deactivate", false}, {"layer", false},    {"destroy", false},
                          {"enable", true},   {"activate", true},    {"layer back", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        // The new engine is built before the old one is destroyed, so ray casts must go on
        // answering for the new one afterwards.
        engine = std::make_unique<Engine>();
        engine->errors().echoToStderr = false;
        BoxCollider& box = Box("Target", {0, 1, 3}, {1, 1, 1});
        // Held as a std::string so that == compares the text and not the pointers.
        std::string change = c.change;
        if (change == "enable") box.enabled = false;
        if (change == "activate") box.gameObject().SetActive(false);
        if (change == "layer back") box.gameObject().layer = Physics::IgnoreRaycastLayer;
        Frame();
        Frame();
        // Before the change the ray must give the opposite answer; otherwise the case would pass
        // without the change doing anything.
        ASSERT_EQ(Physics::Raycast({0, 1, 0}, {0, 0, 1}, 10.0f), !c.seenAfter) << "before the change";
        if (change == "disable") box.enabled = false;
        if (change == "deactivate") box.gameObject().SetActive(false);
        if (change == "layer") box.gameObject().layer = Physics::IgnoreRaycastLayer;
        if (change == "destroy") engine->scene().Destroy(&box.gameObject());
        if (change == "enable") box.enabled = true;
        if (change == "activate") box.gameObject().SetActive(true);
        if (change == "layer back") box.gameObject().layer = 0;
        EXPECT_EQ(Physics::Raycast({0, 1, 0}, {0, 0, 1}, 10.0f), c.seenAfter);
        // A step follows to show that it does not bring the old state back.
        Frame();
        EXPECT_EQ(Physics::Raycast({0, 1, 0}, {0, 0, 1}, 10.0f), c.seenAfter) << "and after the step";
    }
}

TEST_F(PhysicsSystemTest, CharacterHeightChangeResizesItsCollider) {
    // No floor is needed: a character controller moves only when Move is called, so it stays at y
    // = 1.
    CharacterController& player = Player({0, 1, 0});
    Frame();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.point.y, 2.0f, 1e-3f);
    // The centre stays at y = 1, so the top drops from 1 + 1 = 2 to 1 + 0.5 = 1.5.
    player.height = 1.0f;
    Frame();
    ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.point.y, 1.5f, 1e-3f) << "about the centre";
}

TEST_F(PhysicsSystemTest, SceneFileComponentsLoadWithTheirFields) {
    // Indices 0, 2, 1 give the ramp's triangle a normal along (0, 4, -2), so its face points up
    // towards the ray cast down on it.
    LoadJson(R"({"objects": [
        {"name": "Ground", "transform": {"position": [0, 0, 0], "scale": [2, 1, 2]},
         "components": [{"type": "MeshCollider", "mesh": "Plane"}]},
        {"name": "Ramp", "components": [{"type": "MeshCollider",
            "vertices": [[20, 0, 0], [22, 0, 0], [22, 1, 2]], "triangles": [0, 2, 1]}]},
        {"name": "Zone", "transform": {"position": [0, 1, 0]},
         "components": [{"type": "BoxCollider", "isTrigger": true, "size": [2, 2, 2], "center": [0, 0.5, 0]}]},
        {"name": "Crate", "transform": {"position": [5, 3, 0]},
         "components": [{"type": "BoxCollider"}, {"type": "Rigidbody", "mass": 5, "useGravity": false}]},
        {"name": "Player", "components": [{"type": "CharacterController", "height": 1.8, "radius": 0.4}]}]})");
    auto* zone = Find("Zone").GetComponent<BoxCollider>();
    ASSERT_NE(zone, nullptr);
    EXPECT_TRUE(zone->isTrigger);
    EXPECT_EQ(zone->center, Vector3(0, 0.5f, 0));
    EXPECT_FLOAT_EQ(Find("Player").GetComponent<CharacterController>()->height, 1.8f);
    EXPECT_FLOAT_EQ(Find("Crate").GetComponent<Rigidbody>()->mass, 5.0f);

    RaycastHit hit;
    // No frame has run since the load, so the colliders must already be there to hit. The scaled
    // plane reaches 10 m each way; unscaled, it would end at 5 and x = 9 would miss.
    ASSERT_TRUE(Physics::Raycast({9, 3, 9}, {0, -1, 0}, hit)) << "the plane is 10 m scaled by 2";
    EXPECT_EQ(hit.transform, &Find("Ground").transform());
    ASSERT_TRUE(Physics::Raycast({21.5f, 3, 1}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.transform, &Find("Ramp").transform());
    // One second of play, in which gravity would have pulled the crate well away from y = 3.
    for (int i = 0; i < 50; ++i) Frame();
    EXPECT_EQ(Find("Crate").transform().position(), Vector3(5, 3, 0)) << "no gravity for it";
    EXPECT_EQ(engine->errors().count(), 0u);
}

TEST_F(PhysicsSystemTest, BadMeshIsReportedAndTheGameGoesOn) {
    auto* mesh = Object("Broken", {0, 0, 0}).AddComponent<MeshCollider>();
    // Only vertices 0 and 1 exist, so index 2 is out of range.
    mesh->SetMesh({{0, 0, 0}, {1, 0, 0}}, {0, 1, 2});
    Object("Unknown", {0, 0, 0}).AddComponent<MeshCollider>()->mesh = "Teapot";
    Box("Fine", {0, 1, 5}, {1, 1, 1});
    Frame();
    Frame();
    // Two frames have run, so a report at each step would give four lines. The assertion also
    // guards the indexing below.
    ASSERT_EQ(engine->errors().count(), 2u) << "once each, not every step";
    EXPECT_NE(engine->errors().lines()[0].find("Broken"), std::string::npos);
    EXPECT_NE(engine->errors().lines()[1].find("Teapot"), std::string::npos);
    EXPECT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 1}));
}

TEST_F(PhysicsSystemTest, SteadyStateStepsMovesAndQueriesDoNotAllocate) {
    Floor();
    Box("Wall", {3, 2, 0}, {1, 4, 40});
    BoxCollider& zone = Box("Zone", {0, 1, 0}, {4, 2, 40}, true);
    // A TriggerLog would allocate for its strings and spoil the count; for the same reason the
    // player is made without the Player() helper.
    auto* counter = zone.gameObject().AddComponent<TriggerCounter>();
    GameObject& crate = Object("Crate", {0, 3, 2});
    crate.AddComponent<BoxCollider>();
    crate.AddComponent<Rigidbody>();
    CharacterController& player = *Object("Player", {0, 1.08f, -10}).AddComponent<CharacterController>();
    PhysicsSystem& physics = PhysicsSystem::Of(*engine);

    auto frame = [&] {
        // The step is called directly and not through the engine's frame, so that only physics
        // work is measured.
        physics.PhysicsStep(Step);
        // At 0.05 m a move the character reaches the wall at x = 1.92 after about 39 moves, still
        // in the warm-up, so the measured frames are spent sliding along it. In 120 moves it goes
        // from z = -10 to 2, within the zone's reach of -20 to 20.
        player.Move({0.05f, -0.05f, 0.1f});
        RaycastHit hit;
        Physics::Raycast(player.transform().position(), {1, 0, 0}, hit, 5.0f);
    };
    for (int i = 0; i < 60; ++i) frame();  // warm-up: first contacts and pairs size Bullet's pools
    std::size_t before = test_support::AllocationCount();
    for (int i = 0; i < 60; ++i) frame();
    EXPECT_EQ(test_support::AllocationCount() - before, 0u);
    EXPECT_GT(counter->events, 100) << "the character stayed in the trigger while measured";
}

}  // namespace
}  // namespace platform
