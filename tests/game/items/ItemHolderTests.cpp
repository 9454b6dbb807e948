/*
 * Checks what the player's item holder does over time when it takes, hides, drops and attacks with
 * items. Each test loads a small level, steps one frame so that the components finish their
 * first-frame set-up, then acts through direct calls, messages or queued keys. The effects are
 * read back from the scene: parent, layer and body of the item, the animator flags of both hands,
 * the logo and the notification pop-ups. Queued keys take effect only at the next frame, so a
 * press needs a step before its result can be checked.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/items/ItemHolder.h"
#include "game/items/ItemsFixture.h"
#include "game/manager/Manager.h"
#include "platform/math/Vector3.h"
#include "platform/time/Time.h"

using platform::KeyCode;
using platform::Vector3;
using test_support::CountingList;
using test_support::ItemObject;
using test_support::kHoldLayer;
using test_support::kItemLayer;

namespace {

// Starts with a comma because ItemObject pastes the text straight after the item's last built-in
// field.
std::string Icon(const std::string& file) { return R"(, "icon": "sprites/)" + file + R"(")"; }

// Every child of the area must have a "Title" child with a MeshText, since neither lookup is
// checked for null. The result follows child order.
std::vector<std::string> Titles(platform::GameObject& area) {
    std::vector<std::string> out;
    for (platform::Transform* popup : area.transform().children())
        out.push_back(popup->Find("Title")->gameObject().GetComponent<platform::MeshText>()->text);
    return out;
}

}  // namespace

class ItemHolderTest : public test_support::ItemsFixture {
protected:
    Manager& hub() { return *Find("Manager").GetComponent<Manager>(); }
    // Not the opposite of handsShown(): when only one hand has "Hide" set, both return false, so
    // tests assert the one they mean.
    bool handsHidden() { return rightHand().GetBool("Hide") && leftHand().GetBool("Hide"); }
    bool handsShown() { return !rightHand().GetBool("Hide") && !leftHand().GetBool("Hide"); }
    bool attacking() { return rightHand().GetBool("Attack"); }
    // Down and up go into separate frames, so the holder sees a full press before the release and
    // a later Tap starts from a key that is up.
    void Tap(KeyCode key) {
        Press(key);
        Step();
        Release(key);
        Step();
    }
    // Calls the take directly, so neither the ray nor the item's own list is involved.
    void Take(const std::string& path) { item(path).TakeItem(); }
    platform::Rigidbody& body(const std::string& path) { return *Find(path).GetComponent<platform::Rigidbody>(); }
};

// ---- taking ----

TEST_F(ItemHolderTest, TakeHoldsTheItemAtItsPoseOnTheHoldLayerAndNotifies) {
    // ItemObject has already written an "id" of 1, and the later duplicate wins when the JSON is
    // parsed, hence the 7 expected below.
    Load({.objects = ItemObject("Key", 0, 2, R"(, "id": 7)")});
    Step();
    ASSERT_EQ(item("Key").itemRb.Get(), &body("Key"));
    platform::GameObject& key = Find("Key");
    Item& keyItem = item("Key");
    Take("Key");
    EXPECT_EQ(holder().currentItem.Get(), &keyItem);
    EXPECT_EQ(holder().currentItemId, 7);
    EXPECT_EQ(key.layer, kHoldLayer);
    EXPECT_TRUE(body("Key").isKinematic);
    EXPECT_FALSE(key.activeSelf()) << "hidden while the hands go down";
    EXPECT_EQ(key.transform().parent(), &holdParent());
    // The local pose is the onHold position, rotation and scale that ItemObject writes, applied
    // relative to the hold parent.
    EXPECT_EQ(key.transform().localPosition(), (Vector3{0.1f, 0.2f, 0.3f}));
    EXPECT_NEAR(key.transform().localEulerAngles().y, 90.0f, 1e-3f);
    EXPECT_EQ(key.transform().localScale(), (Vector3{0.5f, 0.5f, 0.5f}));
    EXPECT_EQ(notifications(), (std::vector<std::string>{"Take item Key"}));
    EXPECT_EQ(Titles(Find("HUD/Notifications")), (std::vector<std::string>{"Notifications"}));
}

TEST_F(ItemHolderTest, TakeTimelineHandsItemLogoAndFade) {
    // Frames of 1/16 s keep every timestamp exact: 0.3 s ends at frame 5, 0.8 s at 13, 0.9 s at 15.
    const float dt = 1.0f / 16.0f;
    Load({.objects = ItemObject("Key", 0, 2, Icon("item-key.png"))});
    Frames(1, dt);
    // Both sprites are kept from before the take, because the logo's own sprite is replaced on the
    // way; the assertion makes sure that the change can be seen.
    auto sceneSprite = logo().sprite;
    auto icon = item("Key").icon;
    ASSERT_NE(icon, sceneSprite);
    Take("Key");
    EXPECT_TRUE(handsHidden()) << "0 s: the hands hide";

    Frames(4, dt);  // 0.25 s
    EXPECT_TRUE(handsHidden());
    EXPECT_FALSE(Find("Key").activeSelf());
    EXPECT_FALSE(holder().itemChangeLogo());

    Frames(1, dt);  // 0.3125 s
    EXPECT_TRUE(Find("Key").activeSelf()) << "0.3 s: the item shows";
    EXPECT_TRUE(handsShown()) << "0.3 s: the hands show again";
    EXPECT_TRUE(holder().itemChangeLogo()) << "0.3 s: the logo starts fading out";
    float fadingFrom = logo().color.a;

    Frames(7, dt);  // 0.75 s
    EXPECT_EQ(logo().sprite, sceneSprite);
    EXPECT_LT(logo().color.a, fadingFrom);
    Frames(1, dt);  // 0.8125 s
    EXPECT_EQ(logo().sprite, icon) << "0.8 s: the sprite changes";
    EXPECT_TRUE(holder().itemChangeLogo());

    Frames(1, dt);  // 0.875 s
    EXPECT_TRUE(holder().itemChangeLogo());
    // Read while the logo is still fading out, so a higher alpha a few frames later can only come
    // from the fade-in.
    float lowest = logo().color.a;
    Frames(1, dt);  // 0.9375 s
    EXPECT_FALSE(holder().itemChangeLogo()) << "0.9 s: the logo fades back in";
    Frames(2, dt);
    EXPECT_GT(logo().color.a, lowest);
}

TEST_F(ItemHolderTest, LogoFadeFollowsPhysicsSteps) {
    Load();
    // Full alpha at the start shows that the first frame clears it: without that, the fade-in
    // would leave it at 1 instead of 0.12.
    logo().color = {0.2f, 0.4f, 0.6f, 1.0f};
    Step();  // first frame: transparent, then one physics step of fade-in
    EXPECT_NEAR(logo().color.a, 0.12f, 1e-5f) << "a = a + (1 - a) * 6 * 0.02";
    EXPECT_FLOAT_EQ(logo().color.r, 0.2f);
    EXPECT_FLOAT_EQ(logo().color.g, 0.4f);
    EXPECT_FLOAT_EQ(logo().color.b, 0.6f);
    Step(4);
    float expected = 0.12f;
    // Each step closes 12% of the gap to 1, so alpha goes 0.12, 0.2256, 0.3185, 0.4003, 0.4723.
    for (int i = 0; i < 4; ++i) expected += (1.0f - expected) * 0.12f;
    EXPECT_NEAR(logo().color.a, expected, 1e-5f);

    // Paused: no physics steps, so no fade.
    platform::Time::setTimeScale(0.0f);
    Step(5);
    EXPECT_NEAR(logo().color.a, expected, 1e-5f);
    // The time scale is set through a static call and not on this test's engine, so it is put back
    // before the test ends.
    platform::Time::setTimeScale(1.0f);
}

TEST_F(ItemHolderTest, SecondTakeWhileHoldingIsRefusedWithHandsFull) {
    Load({.objects = R"(, {"name": "Counter", "components": [{"type": "UseCounter"}]})" +
                     ItemObject("Key", 0, 2, R"(, "onInteracted": )" + CountingList("Counter", 5)) +
                     ItemObject("Lamp", 2, 2, R"(, "onInteracted": )" + CountingList("Counter", 5))});
    Step();
    Find("Key").SendMessage("UseObject");  // its list now waits 5 s
    Step();
    Find("Lamp").SendMessage("UseObject");
    EXPECT_EQ(holder().currentItem.Get(), &item("Key"));
    EXPECT_EQ(notifications(), (std::vector<std::string>{"Take item Key", "Hands full !"}));
    EXPECT_EQ(Titles(Find("HUD/Notifications")), (std::vector<std::string>{"Notifications", "Notifications"}));
    platform::GameObject& lamp = Find("Lamp");
    EXPECT_EQ(lamp.layer, kItemLayer);
    EXPECT_EQ(lamp.transform().parent(), nullptr);
    EXPECT_TRUE(lamp.activeSelf());
    EXPECT_FALSE(body("Lamp").isKinematic);
    // Each list has made its first count and is still in its 5 s wait, so 2 means one count from
    // the Key and one from the Lamp.
    EXPECT_EQ(Find("Counter").GetComponent<test_support::UseCounter>()->counts, 2)
        << "the refused item's list runs all the same";
}

// The hands count as full by the held id and not by the item reference: after taking an item with
// id -1 the reference is set, yet the next take is accepted and replaces it.
TEST_F(ItemHolderTest, ItemWithIdMinusOneDoesNotCountAsHeld) {
    Load({.objects = ItemObject("Note", 0, 2, R"(, "id": -1)") + ItemObject("Lamp", 2, 2, R"(, "id": 4)")});
    Step();
    Take("Note");
    EXPECT_EQ(holder().currentItemId, -1);
    Take("Lamp");
    EXPECT_EQ(holder().currentItem.Get(), &item("Lamp"));
    EXPECT_EQ(holder().currentItemId, 4);
    EXPECT_EQ(notifications(), (std::vector<std::string>{"Take item Note", "Take item Lamp"}));
    // Gets past the 0.3 s step of the take, so the drop acts on an item that is already visible.
    Run(0.4f);
    Tap(KeyCode::Q);
    EXPECT_EQ(Find("Lamp").transform().parent(), nullptr) << "the drop acts on the newer item";
    EXPECT_EQ(Find("Note").transform().parent(), &holdParent()) << "the earlier one stays in the hands";
}

TEST_F(ItemHolderTest, NotificationIsTranslatedAsOneJoinedText) {
    struct Case {
        const char* rows;
        const char* expected;
    };
    // The table is searched for the whole sentence. A row for "Key" alone changes nothing, while a
    // row whose id is "Take item Key" gives its Indonesian column, "Ambil Kunci".
    const Case cases[] = {
        {"Key,Key,Kunci,Kunci,Klyuch,Miftah,Yaoshi\n", "Take item Key"},
        {"Take item Key,Take item Key,Ambil Kunci,Ambil Kunci,-,-,-\n", "Ambil Kunci"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows);
        // Loading again gives each case a fresh level with empty hands and no earlier pop-ups.
        Load({.objects = ItemObject("Key", 0, 2)}, c.rows);
        Find("Translation").GetComponent<Translation>()->language = Language::Indonesia;
        Step();
        Take("Key");
        EXPECT_EQ(notifications(), (std::vector<std::string>{c.expected}));
    }
}

TEST_F(ItemHolderTest, ItemWithoutANameNotifiesTheBarePhrase) {
    Load({.objects = ItemObject("Key", 0, 2, R"(, "itemName": "")")});
    Step();
    Take("Key");
    EXPECT_EQ(notifications(), (std::vector<std::string>{"Take item "}));
}

// Death blocks the holder's keys, as a later test shows, but not a direct TakeItem call.
TEST_F(ItemHolderTest, TakeStillWorksWhileDead) {
    Load({.objects = ItemObject("Key", 0, 2)});
    Step();
    hub().isDeath = true;
    Take("Key");
    EXPECT_EQ(holder().currentItem.Get(), &item("Key"));
}

// ---- hands hidden or shown ----

TEST_F(ItemHolderTest, HideKeyInvertsTheRightHandEvenDuringATake) {
    Load({.objects = ItemObject("Key", 0, 2)});
    Step();
    Take("Key");
    ASSERT_TRUE(handsHidden());
    // The take has set "Hide" on the hands, so inverting it shows them, and DefiniteHide follows
    // the new state, not the number of presses.
    Press(KeyCode::H);
    Step();
    EXPECT_TRUE(handsShown()) << "the key inverted the take's hide";
    EXPECT_FALSE(holder().DefiniteHide);
    Run(0.4f);
    EXPECT_TRUE(handsShown()) << "the second step leaves them shown";

    // The release gets a frame of its own; without it the key would still be down and the next Tap
    // would bring no new press.
    Release(KeyCode::H);
    Step();
    Tap(KeyCode::H);
    EXPECT_TRUE(handsHidden());
    EXPECT_TRUE(holder().DefiniteHide);
    Tap(KeyCode::H);
    EXPECT_TRUE(handsShown());
    EXPECT_FALSE(holder().DefiniteHide);
}

// DefiniteHide outranks the take's own hide-and-show of the hands: the item still goes through its
// steps, but the animators are left as they are until Hide(false).
TEST_F(ItemHolderTest, TakeLeavesHandsAloneWhileDefinitelyHidden) {
    Load({.objects = ItemObject("Key", 0, 2)});
    Step();
    holder().Hide(true);
    ASSERT_TRUE(holder().DefiniteHide);
    ASSERT_TRUE(handsHidden());
    Take("Key");
    EXPECT_TRUE(handsHidden());
    Run(0.4f);
    EXPECT_TRUE(handsHidden()) << "the hands stay hidden";
    EXPECT_TRUE(Find("Key").activeSelf()) << "the item is in them all the same";
    EXPECT_EQ(Find("Key").transform().parent(), &holdParent());

    holder().Hide(false);
    EXPECT_FALSE(holder().DefiniteHide);
    EXPECT_TRUE(handsShown());
}

TEST_F(ItemHolderTest, HideOperationByName) {
    Load();
    Step();
    // The argument travels as a boxed value and the operation is found by name, a path that the
    // direct Hide(true) call in the test above does not cover.
    platform::Value yes(true);
    Find("Player").SendMessage("Hide", &yes);
    EXPECT_TRUE(holder().DefiniteHide);
    EXPECT_TRUE(handsHidden());
}

// ---- dropping ----

TEST_F(ItemHolderTest, DropThrowsTheItemForwardAndItFallsToTheFloor) {
    // The last argument replaces ItemObject's default body fields, which turn gravity off, so this
    // item can fall.
    Load({.objects = ItemObject("Key", 0, 2, Icon("item-key.png"), "")});
    Step();
    Take("Key");
    // One second is past the 0.8 s mark at which the logo takes the item's icon.
    Run(1.0f);
    auto icon = logo().sprite;
    ASSERT_EQ(icon, item("Key").icon);
    platform::Vector3 held = Find("Key").transform().position();
    Press(KeyCode::Q);
    Step();
    platform::GameObject& key = Find("Key");
    EXPECT_EQ(holder().currentItem.Get(), nullptr);
    EXPECT_EQ(holder().currentItemId, -1);
    EXPECT_EQ(key.transform().parent(), nullptr);
    EXPECT_EQ(key.layer, kItemLayer);
    EXPECT_FALSE(body("Key").isKinematic);
    // The tolerance leaves room for movement in the drop frame itself: 5 units/s over 0.02 s is
    // 0.1 units.
    EXPECT_NEAR(key.transform().position().y, held.y, 0.2f) << "keeps its place in the world";
    EXPECT_NEAR(key.transform().lossyScale().x, 0.5f, 1e-4f);

    Step(3);
    EXPECT_GT(body("Key").velocity().z, 3.0f) << "thrown along the hold parent's forward at 5 units/s";
    Run(3.0f);
    // The 0.4 collider at hold scale 0.5 is a 0.2 cube, and the floor's top lies at y = 0, so its
    // centre rests at 0.1.
    EXPECT_NEAR(key.transform().position().y, 0.1f, 0.05f) << "rests on the floor (half a 0.2 cube)";
    EXPECT_GT(key.transform().position().z, held.z + 1.0f);
    EXPECT_EQ(logo().sprite, icon) << "the logo keeps the dropped item's icon";
}

TEST_F(ItemHolderTest, DropWithinTheFirstStepOfATake) {
    Load({.objects = ItemObject("Key", 0, 2)});
    Step();
    Take("Key");
    Press(KeyCode::Q);
    Step();
    platform::GameObject& key = Find("Key");
    EXPECT_EQ(holder().currentItem.Get(), nullptr);
    EXPECT_FALSE(key.activeSelf());
    EXPECT_EQ(key.transform().parent(), nullptr);
    platform::Vector3 dropped = key.transform().position();
    // Bounded at 20 frames, or 0.4 s, which covers the take's 0.3 s step. It stops on the first
    // active frame, so the position is read right after the item appears.
    for (int frame = 0; frame < 20 && !key.activeSelf(); ++frame) Step();
    EXPECT_TRUE(key.activeSelf()) << "the take's second step still activates it";
    EXPECT_EQ(key.transform().parent(), nullptr);
    EXPECT_NEAR((key.transform().position() - dropped).magnitude(), 0.0f, 0.05f) << "where it was dropped";
    EXPECT_TRUE(handsShown());
    EXPECT_TRUE(errorLines().empty());
}

TEST_F(ItemHolderTest, DropAndAttackWithEmptyHandsDoNothing) {
    Load();
    Step();
    Tap(KeyCode::Q);
    Press(KeyCode::Mouse0);
    Step();
    EXPECT_FALSE(attacking());
    // An empty error list shows that neither key reached for an item that is not there.
    EXPECT_TRUE(errorLines().empty());
}

// ---- attacking ----

TEST_F(ItemHolderTest, AttackFollowsTheKeyOnlyForItemsThatCanAttack) {
    struct Case {
        const char* fields;
        bool canAttack;
    };
    for (const Case& c : {Case{R"(, "canAttack": true)", true}, Case{"", false}}) {
        SCOPED_TRACE(c.fields);
        Load({.objects = ItemObject("Knife", 0, 2, c.fields)});
        Step();
        Take("Knife");
        Run(0.4f);
        // A marker value shows whether the holder touched the animator at all.
        rightHand().SetBool("Attack", !c.canAttack);
        Press(KeyCode::Mouse0);
        Step();
        // Both cases expect true for different reasons: the attacking item's marker was false and
        // the press set it, while the other item's marker was true from the start and must stay
        // untouched.
        EXPECT_EQ(attacking(), true);
        Step(3);
        EXPECT_EQ(attacking(), true);
        Release(KeyCode::Mouse0);
        Step();
        // The release clears the flag for an item that can attack; for the other one the marker is
        // still true.
        EXPECT_EQ(attacking(), !c.canAttack);
    }
}

TEST_F(ItemHolderTest, DroppingWhileAttackingReleasesTheAttack) {
    Load({.objects = ItemObject("Knife", 0, 2, R"(, "canAttack": true)")});
    Step();
    Take("Knife");
    Run(0.4f);
    Press(KeyCode::Mouse0);
    Step();
    ASSERT_TRUE(attacking());
    Press(KeyCode::Q);
    Step();
    EXPECT_FALSE(attacking());
    // The button is still down when the item goes, so its later release arrives with empty hands
    // and must not change the flag.
    Release(KeyCode::Mouse0);
    Step();
    EXPECT_FALSE(attacking());
}

TEST_F(ItemHolderTest, KeysAreIgnoredWhileDeadAndAMissedReleaseKeepsTheAttack) {
    Load({.objects = ItemObject("Knife", 0, 2, R"(, "canAttack": true)")});
    Step();
    Take("Knife");
    Run(0.4f);
    Press(KeyCode::Mouse0);
    Step();
    hub().isDeath = true;
    Release(KeyCode::Mouse0);
    Step();
    EXPECT_TRUE(attacking()) << "the release went unseen";
    Tap(KeyCode::Q);
    Tap(KeyCode::H);
    EXPECT_EQ(holder().currentItem.Get(), &item("Knife"));
    EXPECT_TRUE(handsShown());
    EXPECT_FALSE(holder().DefiniteHide);

    hub().isDeath = false;
    // Being alive again does not clear the attack by itself. The holder reacts to the moment of
    // release, which passed while dead, so it takes a new press and release to end it.
    Step();
    EXPECT_TRUE(attacking());
    Press(KeyCode::Mouse0);
    Step();
    Release(KeyCode::Mouse0);
    Step();
    EXPECT_FALSE(attacking());
}

TEST_F(ItemHolderTest, PressAndReleaseInOneFrameEndsWithoutAttack) {
    Load({.objects = ItemObject("Knife", 0, 2, R"(, "canAttack": true)")});
    Step();
    Take("Knife");
    Run(0.4f);
    input.Button("Mouse0", true);  // the on-screen attack button
    Step();
    ASSERT_TRUE(attacking());
    // The key goes down on the frame the on-screen button comes up: both edges in one frame.
    Press(KeyCode::Mouse0);
    input.Button("Mouse0", false);
    Step();
    // The attack was already on, so false means that the release has the last word when both edges
    // fall in one frame.
    EXPECT_FALSE(attacking());
}

// ---- set-up ----

TEST_F(ItemHolderTest, RightHandFallsBackToTheAnimatorOnTheSameObject) {
    Load({.holder = R"(, "anim": null)"});
    // Added before the first step, because the fallback looks for an animator during the holder's
    // first frame.
    Find("Player").AddComponent<platform::Animator>();
    Step();
    EXPECT_EQ(holder().anim.Get(), Find("Player").GetComponent<platform::Animator>());
}

TEST_F(ItemHolderTest, WithoutAManagerTheFirstFrameReports) {
    // Loads its own JSON because the fixture's level always includes a Manager.
    LoadJson(R"({"objects": [{"name": "Player", "components": [{"type": "ItemHolder"}]}]})");
    Step();
    ASSERT_FALSE(errorLines().empty());
    EXPECT_NE(errorLines()[0].find("The singleton reference to a Manager does not found!"), std::string::npos);
}
