// Static colliders are only re-read when their scene reports a change, or in the per-step slice
// of plain-field checks: these tests hold each kind of change to its promised delay.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineTypes.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsSystem.h"

namespace platform {
namespace {

constexpr float Step = 0.02f;  // one frame is one physics step
// With the target this makes 641 statics, so a pass at 64 per step takes up to 11 steps. A test
// that waits one frame cannot count on the slice.
constexpr int Fillers = 640;   // far more statics than one slice, so only the change signal is quick
constexpr int SliceSize = 64;

// Holds a world of fillers and one target at the origin. Tests that loop over a case table call
// TearDown and SetUp themselves, so each case gets a new engine and no pending change carries
// over.
class StaticChangeTest : public ::testing::Test {
public:  // the case tables' lambdas build their scenes through it
    void SetUp() override {
        RegisterEngineTypes(TypeRegistry::Global());
        engine = std::make_unique<Engine>();
        engine->errors().echoToStderr = false;
        // Out of every ray's way, far below the boxes under test.
        for (int i = 0; i < Fillers; ++i) Box("Filler", {i * 3.0f, -100, 0});
        target = &Box("Target", {0, 0, 0});
        Frame();
        // Without this check, tests that expect no hit would also pass if the box had never
        // reached the physics world.
        ASSERT_TRUE(HitsAt(0)) << "the target is in the world";
    }
    // Destroys the old engine before SetUp makes the next; assigning over the pointer alone would
    // build the second while the first still existed.
    void TearDown() override { engine.reset(); }

    Scene& scene() { return engine->scene(); }

    BoxCollider& Box(const std::string& name, Vector3 position, Transform* parent = nullptr) {
        GameObject* go = scene().CreateObject(name, parent);
        go->transform().setPosition(position);
        return *go->AddComponent<BoxCollider>();
    }

    GameObject& Empty(const std::string& name, Vector3 position) {
        GameObject* go = scene().CreateObject(name);
        go->transform().setPosition(position);
        return *go;
    }

    // Straight down onto the ground plane at (x, 0): only a box there can answer.
    static bool HitsAt(float x, std::uint32_t mask = Physics::DefaultRaycastLayers) {
        return Physics::Raycast({x, 10, 0}, {0, -1, 0}, 20.0f, mask);
    }

    void Frame() { engine->Frame(Step); }

    // Rounds up: (640 + 1 + 63) / 64 = 704 / 64 = 11 steps, where plain division would give 10 and
    // leave one collider unchecked.
    static int StepsToSeeEveryCollider() { return (Fillers + 1 + SliceSize - 1) / SliceSize; }

    std::unique_ptr<Engine> engine;
    BoxCollider* target = nullptr;
};

struct MoveCase {
    const char* name;
    std::function<void(StaticChangeTest&, Transform& box)> prepare;  // before the settling frame
    std::function<void(Transform& box)> move;                        // moves the box's world place to x = 5
};

TEST_F(StaticChangeTest, MovesByCodeReachTheNextStepsRayCast) {
    const std::vector<MoveCase> cases = {
        {"its own position", [](StaticChangeTest&, Transform&) {},
         [](Transform& box) {
             box.setPosition({5, 0, 0});
         }},
        {"its parent's position",
         [](StaticChangeTest& t, Transform& box) {
             box.SetParent(&t.Empty("Parent", {0, 0, 0}).transform());
         },
         [](Transform& box) {
             box.parent()->setPosition({5, 0, 0});
         }},
        {"its grandparent's rotation",
         [](StaticChangeTest& t, Transform& box) {
             Transform& top = t.Empty("Top", {0, 0, 0}).transform();
             t.Empty("Middle", {5, 0, 0}).transform().SetParent(&top);
             // This keeps the box's world place at the origin, so its local position must then be
             // zeroed to put it on Middle.
             box.SetParent(top.GetChild(0));
             box.setLocalPosition({0, 0, 0});
             top.setEulerAngles({0, 180, 0});  // the box now sits at x = -5
         },
         [](Transform& box) {
             // Undoing the half turn swings Middle from x = -5 back to x = 5 and carries the box
             // along, though only a transform two levels up was edited.
             box.parent()->parent()->setEulerAngles({0, 0, 0});
         }},
        {"re-parenting without keeping the world place",
         [](StaticChangeTest& t, Transform&) {
             // The box has no parent yet, so its local position is zero; joining Holder with that
             // local position unchanged puts it at x = 5.
             t.Empty("Holder", {5, 0, 0});
         },
         [](Transform& box) { box.SetParent(&box.gameObject().scene()->FindByPath("Holder")->transform(), false); }},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        Transform& box = target->transform();
        c.prepare(*this, box);
        // Lets physics take in the prepared box first, so the move is a later change and not part
        // of this setup.
        Frame();
        c.move(box);
        Frame();
        EXPECT_TRUE(HitsAt(5));
        EXPECT_FALSE(HitsAt(0));
    }
}

// Both parents start at the origin, so re-parenting moves nothing. They then part to 5 and -5, and
// a box still tied to the old one would answer at -5.
TEST_F(StaticChangeTest, ReparentedStaticFollowsItsNewParentNotTheOld) {
    GameObject& oldParent = Empty("Old", {0, 0, 0});
    GameObject& newParent = Empty("New", {0, 0, 0});
    Transform& box = target->transform();
    box.SetParent(&oldParent.transform());
    Frame();
    box.SetParent(&newParent.transform());
    Frame();
    newParent.transform().setPosition({5, 0, 0});
    oldParent.transform().setPosition({-5, 0, 0});
    Frame();
    EXPECT_TRUE(HitsAt(5));
    EXPECT_FALSE(HitsAt(-5));
    EXPECT_FALSE(HitsAt(0));
}

TEST_F(StaticChangeTest, DeactivationAndReactivationReachTheNextStep) {
    struct Case {
        const char* name;
        bool deactivateParent;
    };
    for (Case c : {Case{"the object", false}, Case{"its parent", true}}) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        GameObject& parent = Empty("Parent", {0, 0, 0});
        target->transform().SetParent(&parent.transform());
        Frame();
        // Switching off the parent leaves the child's own flag alone, so that case needs the
        // change to reach down the hierarchy.
        GameObject& switched = c.deactivateParent ? parent : target->gameObject();
        switched.SetActive(false);
        Frame();
        EXPECT_FALSE(HitsAt(0));
        switched.SetActive(true);
        Frame();
        EXPECT_TRUE(HitsAt(0));
    }
}

TEST_F(StaticChangeTest, MarkedForDestructionStopsBeingHitAtTheNextStep) {
    struct Case {
        const char* name;
        std::function<void(Scene&, BoxCollider&)> destroy;
    };
    // Destroying only the collider leaves its object unmarked, so the step cannot go by the
    // object's mark alone.
    const std::vector<Case> cases = {
        {"the object", [](Scene& s, BoxCollider& box) { s.Destroy(&box.gameObject()); }},
        {"the collider", [](Scene& s, BoxCollider& box) { s.Destroy(&box); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        c.destroy(scene(), *target);
        // Deletion waits for the end of the frame; the step before it must already skip the box.
        PhysicsSystem::Of(*engine).PhysicsStep(Step);
        EXPECT_FALSE(HitsAt(0));
    }
}

TEST_F(StaticChangeTest, DeletedStaticsWithQueuedChangesAreSkippedSafely) {
    GameObject& parent = Empty("Parent", {0, 0, 0});
    target->transform().SetParent(&parent.transform());
    // Placed in world space: when the parent later moves by 1, the target lands at x = 1 and this
    // child at x = 3, the two places checked below.
    Box("Child", {2, 0, 0}, &target->transform());
    Frame();
    parent.transform().setPosition({1, 0, 0});  // queues the parent, the target and the child
    scene().Destroy(&parent);
    scene().FlushDestroyed();  // deleted before any step reads the change list
    Frame();
    EXPECT_FALSE(HitsAt(1));
    EXPECT_FALSE(HitsAt(3));
    Transform& later = Box("Later", {5, 0, 0}).transform();
    Frame();
    // Moved only after a frame has taken the box in, so the hit at 6 depends on a new change
    // signal.
    later.setPosition({6, 0, 0});
    Frame();
    EXPECT_TRUE(HitsAt(6)) << "the change list still works after the deletions";
}

// These edits write plain members with no setter to report them, so the slice has to find them,
// and the wait covers one full pass.
TEST_F(StaticChangeTest, PlainFieldEditsTakeEffectWithinTheSliceBound) {
    struct Case {
        const char* name;
        std::function<void(BoxCollider&)> edit;
        std::function<bool()> stillHit;
    };
    // Bit 0 selects layer 0; the edit moves the box to layer 4, bit value 16, which this mask
    // leaves out.
    constexpr std::uint32_t OnlyDefaultLayer = 1u;
    const std::vector<Case> cases = {
        {"enabled off", [](BoxCollider& b) { b.enabled = false; }, [] { return HitsAt(0); }},
        {"layer changed", [](BoxCollider& b) { b.gameObject().layer = 4; }, [] { return HitsAt(0, OnlyDefaultLayer); }},
        {"size shrunk",
         [](BoxCollider& b) {
             // The half width drops to 0.1, so the ray at x = 0.4 that hit the full box now
             // misses.
             b.size = {0.2f, 1, 0.2f};
         },
         [] { return HitsAt(0.4f); }},
        {"centre moved",
         [](BoxCollider& b) {
             b.center = {5, 0, 0};
         },
         [] { return HitsAt(0); }},
        {"made a trigger with trigger hits off",
         [](BoxCollider& b) {
             Physics::setQueriesHitTriggers(false);
             b.isTrigger = true;
         },
         [] { return HitsAt(0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        ASSERT_TRUE(c.stillHit());
        c.edit(*target);
        for (int i = 0; i < StepsToSeeEveryCollider(); ++i) Frame();
        EXPECT_FALSE(c.stillHit());
    }
}

// The change list the physics step reads, on a scene of its own.
class SceneChangeListTest : public ::testing::Test {
protected:
    std::vector<Transform*> Take() {
        std::vector<Transform*> out;
        scene.TakeChanged(out);
        return out;
    }
    // Demands exactly one entry, so a missing transform and a duplicate both fail.
    static bool Has(const std::vector<Transform*>& list, const GameObject* go) {
        return std::count(list.begin(), list.end(), &go->transform()) == 1;
    }

    // Declared before the two objects because members are initialised in this order and their
    // initialisers call it.
    Scene scene;
    GameObject* parent = scene.CreateObject("Parent");
    GameObject* child = scene.CreateObject("Child", &parent->transform());
};

TEST_F(SceneChangeListTest, NothingIsListedUntilTrackingIsOn) {
    parent->transform().setPosition({1, 0, 0});
    parent->SetActive(false);
    EXPECT_TRUE(Take().empty());
    scene.TrackChanges(true);
    // Made while tracking is on, so the empty list below comes from switching off and not from a
    // move that was never recorded.
    parent->transform().setPosition({2, 0, 0});
    scene.TrackChanges(false);
    EXPECT_TRUE(Take().empty()) << "switching off drops the list";
}

TEST_F(SceneChangeListTest, EachChangedTransformIsListedOnceWithItsChildren) {
    scene.TrackChanges(true);
    // Three moves of the parent and then the child's own switch must still leave two entries, one
    // per transform.
    for (int i = 0; i < 3; ++i) parent->transform().setPosition({static_cast<float>(i), 0, 0});
    child->SetActive(false);
    std::vector<Transform*> first = Take();
    EXPECT_EQ(first.size(), 2u);
    EXPECT_TRUE(Has(first, parent));
    EXPECT_TRUE(Has(first, child));
    EXPECT_TRUE(Take().empty()) << "taking starts a new list";
    // The child must be active again, or the parent's deactivation would not change its effective
    // state. The Take that follows keeps this change out of the second list.
    child->SetActive(true);
    Take();
    parent->SetActive(false);
    std::vector<Transform*> second = Take();
    EXPECT_TRUE(Has(second, parent));
    EXPECT_TRUE(Has(second, child)) << "a parent's deactivation lists its children";
}

TEST_F(SceneChangeListTest, DeletedObjectsLeaveTheList) {
    scene.TrackChanges(true);
    GameObject* other = scene.CreateObject("Other");
    parent->transform().setPosition({1, 0, 0});
    other->transform().setPosition({1, 0, 0});
    scene.Destroy(parent);  // not live: deleted at once, with its child
    // The moves listed the parent, its child and the other object; the first two are deleted by
    // now, so their entries would be dangling pointers.
    std::vector<Transform*> left = Take();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0], &other->transform());
}

}  // namespace
}  // namespace platform
