/*
 * Drives an InteractManager frame by frame in a small generated scene and checks its target, hint,
 * crosshair and use. Within a frame the use comes first and acts on the target left by the frame
 * before; the ray then picks the new target and sets the hint and crosshair. A test therefore
 * needs one Step to gain a target and another, with the key pressed, to use it. UseCounter tells
 * two effects apart: uses counts the message a use sends to its target, and counts is raised by
 * action lists.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/items/InteractManager.h"
#include "game/items/InteractedObject.h"
#include "game/items/ItemsFixture.h"
#include "game/manager/Manager.h"
#include "platform/core/Value.h"
#include "platform/math/Vector2.h"
#include "platform/time/Time.h"

using platform::KeyCode;
using platform::Vector2;
using test_support::CountingList;
using test_support::ItemObject;
using test_support::ItemsOptions;
using test_support::UseCounter;

namespace {

/// An object on `layer` with a collider and a message counter, nothing interactable on it.
std::string PlainObject(const std::string& name, int layer, float x, float z, const std::string& components = "") {
    // Begins with a comma because the text is appended to objects the fixture has already listed.
    // Several results can be joined with + for the same reason.
    return R"(, {"name": ")" + name + R"(", "layer": )" + std::to_string(layer) + R"(, "transform": {"position": [)" +
           std::to_string(x) + ", 1.6, " + std::to_string(z) + R"(]},
     "components": [{"type": "BoxCollider", "size": [0.4, 0.4, 0.4]}, {"type": "UseCounter"})" +
           components + "]}";
}

}  // namespace

// Builds on ItemsFixture, which supplies the scene, input and ray. The helpers below dereference
// what they look up, so the path must name an object that carries the component.
class InteractManagerTest : public test_support::ItemsFixture {
protected:
    /// Turns the camera: yaw 0 looks at x = 0, 45 at (2, z = 2), 180 at nothing.
    void Look(float yaw) { Find("Player/Camera").transform().setLocalEulerAngles({0, yaw, 0}); }
    int uses(const std::string& path) { return Find(path).GetComponent<UseCounter>()->uses; }
    int counts(const std::string& path) { return Find(path).GetComponent<UseCounter>()->counts; }
    Vector2 crosshairSize() { return crosshair().size(); }
    Manager& hub() { return *Find("Manager").GetComponent<Manager>(); }
};

// ---- target, hint and crosshair ----

TEST_F(InteractManagerTest, TargetShowsItsNameAndInteractCrosshairUntilTheRayLeaves) {
    Load({.objects = ItemObject("Key", 0, 2)});
    Step();
    EXPECT_EQ(hint(), "Key");
    EXPECT_EQ(crosshair().sprite, interactSprite());
    EXPECT_EQ(crosshairSize(), (Vector2{10, 10}));
    EXPECT_EQ(ray().RaycastObject.Get(), &Find("Key"));
    EXPECT_TRUE(ray().GetInteractBool());
    EXPECT_EQ(ray().targetItem(), &item("Key"));

    // Turning the camera changes nothing by itself; the new ray is cast by the Step that follows.
    Look(180);
    Step();
    EXPECT_EQ(hint(), "");
    EXPECT_EQ(crosshair().sprite, defaultSprite());
    EXPECT_EQ(crosshairSize(), (Vector2{5, 5}));
    EXPECT_FALSE(ray().GetInteractBool());
    // Compare TargetDestroyedWhileTargetedCountsAsNone: the flag is cleared here because the
    // target the ray leaves is still alive.
    EXPECT_FALSE(ray().correctLayer());
    EXPECT_TRUE(crosshair().spriteSwapShortcuts == false);
}

TEST_F(InteractManagerTest, HintIsTranslatedEveryFrameAndUnknownOrEmptyKeysShowAsTheyAre) {
    // The table has a row for Key alone. Stone has an empty name and Rope has no row, which gives
    // the two cases that are shown without a translation.
    Load({.objects =
              ItemObject("Key", 0, 2) + ItemObject("Stone", 2, 2, R"(, "itemName": "")") + ItemObject("Rope", -2, 2)},
         "Key,Key,Kunci,Kunci,Klyuch,Miftah,Yaoshi\n");
    Step();
    EXPECT_EQ(hint(), "Key");
    Find("Translation").GetComponent<Translation>()->language = Language::Indonesia;
    Step();
    EXPECT_EQ(hint(), "Kunci") << "the name is looked up anew on every frame";

    Look(45);  // an item whose key is empty
    Step();
    EXPECT_EQ(hint(), "");
    // An empty hint does not mean there is no target: the crosshair still shows the interact
    // sprite.
    EXPECT_EQ(crosshair().sprite, interactSprite());

    Look(-45);  // a key that no row holds
    Step();
    EXPECT_EQ(hint(), "Rope");
}

TEST_F(InteractManagerTest, ObjectWithNeitherComponentIsTargetedWithAnEmptyHintAndStillGetsTheMessage) {
    Load({.objects = PlainObject("Box", test_support::kItemLayer, 0, 2)});
    Step();
    EXPECT_EQ(hint(), "");
    EXPECT_EQ(crosshair().sprite, interactSprite());
    // The Step above has already made Box the target, so the press is acted on in the very next
    // frame.
    Press(KeyCode::E);
    Step();
    EXPECT_EQ(uses("Box"), 1);
}

TEST_F(InteractManagerTest, InteractedObjectNameWinsAndBothComponentsAnswerTheUse) {
    std::string chest = R"(, {"name": "Counter", "components": [{"type": "UseCounter"}]},
      {"name": "Chest", "layer": 8, "transform": {"position": [0, 1.6, 2]},
       "components": [{"type": "BoxCollider", "size": [0.4, 0.4, 0.4]},
                      {"type": "Rigidbody", "useGravity": false},
                      {"type": "Item", "itemName": "Chest item", "id": 3,
                       "onInteracted": )" +
                        CountingList("Counter", 5) + R"(},
                      {"type": "InteractedObject", "names": "Chest",
                       "onInteracted": )" +
                        CountingList("Counter", 5) + "}]}";
    Load({.objects = chest});
    Step();
    // The Item on the same object is named "Chest item", so this text can only come from the
    // InteractedObject.
    EXPECT_EQ(hint(), "Chest");
    Press(KeyCode::E);
    Step();
    EXPECT_EQ(holder().currentItem.Get(), &item("Chest"));
    // One count from each list. The item was also taken in that same use, so neither component
    // keeps the other from answering.
    EXPECT_EQ(counts("Counter"), 2) << "both lists began inside the use";
}

TEST_F(InteractManagerTest, UsingAnInteractedObjectKeepsItsNameOnTheSameFrame) {
    Load({.objects = R"(, {"name": "Counter", "components": [{"type": "UseCounter"}]},
      {"name": "Door", "layer": 8, "transform": {"position": [0, 1.6, 2]},
       "components": [{"type": "BoxCollider", "size": [0.4, 0.4, 0.4]},
                      {"type": "InteractedObject", "names": "Door", "onInteracted": )" +
                     CountingList("Counter", 1) + "}]}"});
    Step();
    Press(KeyCode::E);
    Step();
    EXPECT_EQ(counts("Counter"), 1);
    EXPECT_EQ(hint(), "Door") << "cleared by the use, set again by the same frame's ray";
    // The door stays where it is, so the ray of that frame finds it again. A taken item, as in the
    // next test, is gone from the ray by then.
    EXPECT_EQ(ray().targetInteractedObject(), Find("Door").GetComponent<InteractedObject>());
}

TEST_F(InteractManagerTest, TakenItemLeavesTheRayOnTheFrameItIsTaken) {
    Load({.objects = ItemObject("Key", 0, 2)});
    Step();
    Press(KeyCode::E);
    Step();
    EXPECT_EQ(holder().currentItem.Get(), &item("Key"));
    EXPECT_EQ(hint(), "");
    EXPECT_FALSE(ray().GetInteractBool());
    EXPECT_EQ(crosshair().sprite, defaultSprite());
}

// The layer masks are sums of bits: 768 is 256 + 512, bits 8 and 9, and 769 adds bit 0.
TEST_F(InteractManagerTest, TakenItemStaysTargetedWhenTheHoldLayerIsInteractable) {
    // Layers 8 and 9 both count; the item is kept in front of the camera by a hold parent there
    // (the item's hold offset, (0.1, 0.2, 0.3), puts it on the ray).
    Load({.interact = R"(, "interactLayers": 768, "cullLayers": 769)", .objects = ItemObject("Key", 0, 2)});
    // With the hold offset added the item comes to rest at (-0.1 + 0.1, 1.4 + 0.2, 1.2 + 0.3) =
    // (0, 1.6, 1.5), straight ahead of the camera and nearer than where it lay.
    holdParent().setPosition({-0.1f, 1.4f, 1.2f});
    Step();
    Press(KeyCode::E);
    Step();
    EXPECT_EQ(holder().currentItem.Get(), &item("Key"));
    EXPECT_FALSE(ray().GetInteractBool()) << "switched off while it is brought to the hands";
    Step(20);  // the take animation's 0.3 s
    EXPECT_TRUE(ray().GetInteractBool());
}

// ---- which hits count ----

struct LayerCase {
    // Also used as the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    std::string interact;  // InteractManager fields
    std::string objects;
    // Expected both for the ray after one Step and for the take: when it is false, pressing E must
    // leave the hands empty.
    bool targeted;
    const char* hint;
};

// The base fixture is not parameterised, so the parameter comes in through WithParamInterface
// beside it.
class InteractLayerTest : public InteractManagerTest, public ::testing::WithParamInterface<LayerCase> {};

TEST_P(InteractLayerTest, OnlyObjectsOnInteractLayersAreTargeted) {
    const LayerCase& c = GetParam();
    Load({.interact = c.interact, .objects = c.objects});
    Step();
    EXPECT_EQ(ray().GetInteractBool(), c.targeted);
    EXPECT_EQ(hint(), c.hint);
    EXPECT_EQ(crosshair().sprite, c.targeted ? interactSprite() : defaultSprite());
    Press(KeyCode::E);
    Step();
    EXPECT_EQ(holder().currentItem.Get() != nullptr, c.targeted);
}

// Two masks decide. cullLayers says what the ray can hit, and interactLayers whether that first
// hit counts as a target. Glass at z = 1.2 stands before the Key at z = 2: on layer 10 it is hit,
// does not count and hides the Key, while on layer 11 the ray passes through it. With a range of
// 1.0 the ray ends before it reaches the Key.
INSTANTIATE_TEST_SUITE_P(
    Layers, InteractLayerTest,
    ::testing::Values(LayerCase{"NoInteractLayers", R"(, "interactLayers": 0)", ItemObject("Key", 0, 2), false, ""},
                      LayerCase{"ItemOutsideInteractLayers", "",
                                R"(, {"name": "Key", "layer": 10, "transform": {"position": [0, 1.6, 2]},
                     "components": [{"type": "BoxCollider", "size": [0.4, 0.4, 0.4]},
                                    {"type": "Rigidbody", "useGravity": false}, {"type": "Item", "itemName": "Key"}]})",
                                false, ""},
                      LayerCase{"CulledBlockerHidesTheItem", "",
                                PlainObject("Glass", 10, 0, 1.2) + ItemObject("Key", 0, 2), false, ""},
                      LayerCase{"UnculledObjectDoesNotStopTheRay", "",
                                PlainObject("Glass", 11, 0, 1.2) + ItemObject("Key", 0, 2), true, "Key"},
                      LayerCase{"BeyondRange", R"(, "RaycastRange": 1.0)", ItemObject("Key", 0, 2), false, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InteractManagerTest, ColliderOnAChildMakesTheChildTheTarget) {
    Load({.objects = R"(, {"name": "Crate", "transform": {"position": [0, 1.6, 2]},
       "components": [{"type": "Item", "itemName": "Crate"}, {"type": "UseCounter"}],
       "children": [{"name": "Lid", "layer": 8,
                     "components": [{"type": "BoxCollider", "size": [0.4, 0.4, 0.4]}, {"type": "UseCounter"}]}]})"});
    Step();
    EXPECT_EQ(ray().RaycastObject.Get(), &Find("Crate/Lid"));
    // The Item sits on the parent, and the search for it does not climb from the collider's
    // object. The message stays on the child too, so Crate is neither used nor taken.
    EXPECT_EQ(ray().targetItem(), nullptr);
    EXPECT_EQ(hint(), "");
    EXPECT_EQ(crosshair().sprite, interactSprite());
    Press(KeyCode::E);
    Step();
    EXPECT_EQ(uses("Crate/Lid"), 1);
    EXPECT_EQ(uses("Crate"), 0);
    EXPECT_EQ(holder().currentItem.Get(), nullptr);
}

// ---- the use ----

TEST_F(InteractManagerTest, PressOnTheFrameATargetAppearsWaitsForTheNextFrame) {
    Load({.objects = PlainObject("Box", test_support::kItemLayer, 0, 2)});
    Look(180);
    Step();
    Look(0);
    Press(KeyCode::E);
    Step();
    EXPECT_EQ(uses("Box"), 0) << "the use acts on the previous frame's target, and there was none";
    EXPECT_TRUE(ray().GetInteractBool());
    // The key is still held and no use has answered it yet, so the press is not lost and takes
    // effect one frame late.
    Step();
    EXPECT_EQ(uses("Box"), 1);
}

TEST_F(InteractManagerTest, HeldBindingUsesOncePerHold) {
    Load({.objects = PlainObject("Box", test_support::kItemLayer, 0, 2)});
    Look(180);
    Press(KeyCode::E);
    // Three frames of holding without a target do not spend the press. It is spent by the first
    // use, after which the ten further frames below add nothing.
    Step(3);
    Look(0);  // turning onto the object with the binding held
    Step();
    EXPECT_EQ(uses("Box"), 0);
    Step();
    EXPECT_EQ(uses("Box"), 1);
    Step(10);
    EXPECT_EQ(uses("Box"), 1);
    Release(KeyCode::E);
    // The release needs a frame of its own to be noticed; only then can a new press count as a
    // second use.
    Step();
    EXPECT_FALSE(ray().pressed());
    Press(KeyCode::E);
    Step();
    EXPECT_EQ(uses("Box"), 2);
}

TEST_F(InteractManagerTest, OnScreenButtonNamedAfterTheKeyUsesToo) {
    Load({.objects = PlainObject("Box", test_support::kItemLayer, 0, 2)});
    Step();
    input.Button("E", true);
    Step();
    EXPECT_EQ(uses("Box"), 1);
}

struct StateCase {
    const char* name;
    bool dead;
    float timeScale;
};

class InteractStateTest : public InteractManagerTest, public ::testing::WithParamInterface<StateCase> {
protected:
    // The time scale is global, so a paused case would otherwise leave time stopped for the tests
    // that run after it.
    void TearDown() override {
        platform::Time::setTimeScale(1.0f);
        InteractManagerTest::TearDown();
    }
};

TEST_P(InteractStateTest, UseWorksWhileDeadOrPaused) {
    Load({.objects = PlainObject("Box", test_support::kItemLayer, 0, 2)});
    // The target is gained while alive and at normal speed, so what follows tests the use itself
    // under the changed state.
    Step();
    hub().isDeath = GetParam().dead;
    platform::Time::setTimeScale(GetParam().timeScale);
    Press(KeyCode::E);
    Step();
    EXPECT_EQ(uses("Box"), 1);
    EXPECT_EQ(crosshair().sprite, interactSprite());
}

INSTANTIATE_TEST_SUITE_P(States, InteractStateTest,
                         ::testing::Values(StateCase{"Dead", true, 1.0f}, StateCase{"Paused", false, 0.0f},
                                           StateCase{"DeadAndPaused", true, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InteractManagerTest, TargetDestroyedWhileTargetedCountsAsNone) {
    Load({.objects = PlainObject("Box", test_support::kItemLayer, 0, 2) + ItemObject("Key", 2, 2)});
    Step();
    ASSERT_TRUE(ray().GetInteractBool());
    // Destroyed after this frame's ray has accepted it, as a designer list or an enemy would.
    platform::GameObject* box = &Find("Box");
    // The hook runs after the callbacks of each frame, hence after the ray has accepted Box.
    // Clearing the pointer keeps later frames from destroying the same object again.
    engine->onFrameCallbacksDone = [&] {
        if (box) engine->scene().Destroy(box);
        box = nullptr;
    };
    Step();
    // Shows that the ray did accept Box in the frame that ended with its destruction; without that
    // the checks below would prove little.
    ASSERT_TRUE(ray().correctLayer());
    Press(KeyCode::E);
    Step(3);
    EXPECT_FALSE(ray().pressed()) << "no use fires on a destroyed target";
    EXPECT_FALSE(ray().GetInteractBool());
    EXPECT_TRUE(ray().correctLayer()) << "only a live target is cleared by the no-hit step";
    EXPECT_EQ(hint(), "");
    EXPECT_EQ(crosshair().sprite, defaultSprite());

    // The rest shows that the manager recovers: the flag left set does not stop it from targeting
    // and taking the next item.
    Release(KeyCode::E);
    Look(45);
    Step();
    EXPECT_EQ(hint(), "Key");
    Press(KeyCode::E);
    Step();
    EXPECT_EQ(holder().currentItem.Get(), &item("Key"));
    EXPECT_TRUE(errorLines().empty());
}

// ---- crosshair sizes ----

TEST_F(InteractManagerTest, CrosshairSizeChangesOnlyWithASpriteSwapAndResetsOnANewTarget) {
    Load({.objects = ItemObject("A", 0, 2) + ItemObject("B", 2, 2)});
    Step();
    ray().interactSize = 20;
    Step();
    EXPECT_EQ(crosshairSize(), (Vector2{10, 10})) << "sprite already matched: size untouched";

    Look(180);
    Step();
    EXPECT_EQ(ray().interactSize, 10) << "leaving a target restores the sizes";
    // Set while nothing is targeted. Turning back to A swaps the default sprite for the interact
    // one, and that swap applies the 20.
    ray().interactSize = 20;
    Look(0);  // back onto the last target: no reset
    Step();
    EXPECT_EQ(crosshairSize(), (Vector2{20, 20}));

    Look(45);  // straight from one target to another
    Step();
    EXPECT_EQ(hint(), "B");
    // Going from A to B resets the field to 10, yet the crosshair keeps its 20 until the next swap
    // of sprites.
    EXPECT_EQ(ray().interactSize, 10);
    EXPECT_EQ(crosshair().sprite, interactSprite());
    EXPECT_EQ(crosshairSize(), (Vector2{20, 20})) << "the sprite did not change, so neither did the size";
    EXPECT_EQ(ray().lastRaycastObject(), &Find("B"));
}

// ---- operations for scene controls ----

TEST_F(InteractManagerTest, SceneControlOperationsByName) {
    Load({.objects = PlainObject("Box", test_support::kItemLayer, 0, 2)});
    Step();
    // The object that carries the InteractManager. Scene controls reach its operations by name
    // through messages, so renaming an operation breaks them without a compile error.
    platform::GameObject& driver = Find("Interaction");
    platform::Value off(false);
    driver.SendMessage("CrosshairVisible", &off);
    EXPECT_FALSE(crosshair().enabled);
    platform::Value on(true);
    driver.SendMessage("CrosshairVisible", &on);
    EXPECT_TRUE(crosshair().enabled);

    platform::Value box = platform::Value::MakeReference(&Find("Box"));
    driver.SendMessage("Interact", &box);
    EXPECT_EQ(uses("Box"), 1);
    // Interact ran at once, outside a frame, and cleared the hint; no ray has been cast since to
    // set it again.
    EXPECT_EQ(hint(), "");
    driver.SendMessage("GetInteractBool");
    EXPECT_TRUE(errorLines().empty());
}

TEST_F(InteractManagerTest, InteractWithNoObjectRaisesNullReference) {
    Load();
    Step();
    // Called directly and not by the frame loop, so the exception reaches the test instead of
    // becoming a line in the error report.
    EXPECT_THROW(ray().Interact(nullptr), platform::NullReferenceError);
}

// ---- failures ----

TEST_F(InteractManagerTest, WithoutAManagerCreationAndEveryFrameReport) {
    // LoadJson is used in place of the fixture's Load so that the scene has no Manager at all.
    LoadJson(R"({"objects": [{"name": "Interaction", "components": [{"type": "InteractManager"}]}]})");
    // An assertion, because the next line indexes the first entry.
    ASSERT_FALSE(errorLines().empty());
    EXPECT_NE(errorLines()[0].find("The singleton reference to a Manager does not found!"), std::string::npos);
    size_t before = errorLines().size();
    Step(2);
    // Counted from after creation: two frames add exactly two lines, one each, so the failed
    // lookup is repeated and reported anew in each frame.
    EXPECT_EQ(errorLines().size(), before + 2);
}
