/*
 * Runs the nodes that act on the player, the HUD, dialogs and missions in a loaded level, then
 * reads the live objects to see what changed. RunNode loads a level and starts its graph a given
 * number of times. With zero runs, a test can first alter the loaded objects, for example drop a
 * reference or mark the player dead, and then call RunGraph itself. The failure tests also check
 * which effects took place before the error, so they fix the order of a node's steps.
 */
#include <gtest/gtest.h>

#include <functional>

#include "game/player/TextWriter.h"
#include "nodes/NodesFixture.h"
#include "platform/core/Transform.h"
#include "platform/display/Display.h"
#include "platform/time/Time.h"
#include "support/Probe.h"

using namespace platform;
using namespace nodes_test;

namespace {

class PlayerHudNodesTest : public NodesFixture {
protected:
    /// Loads a level whose graph is `node` alone and runs it `times` times.
    void RunNode(const std::string& node, int times = 1, const Level& base = {}) {
        // Copies the base level so its other settings survive; a graph already set in it is
        // replaced.
        Level level = base;
        level.graph = node;
        Load(level);
        // The runs follow each other with no frame in between, and their errors add up, since the
        // log is cleared only in Load.
        for (int i = 0; i < times; ++i) RunGraph();
    }
    int dayLeft() { return data().dayLeft; }
    // True only when the holder's flag and both animators agree with value. Pass the expected
    // state rather than negating the result: !hideBools(true) would also hold when just one hand
    // is shown.
    bool hideBools(bool value) {
        return holder().DefiniteHide == value && animator("Player/RightHand").GetBool("Hide") == value &&
               animator("Player/LeftHand").GetBool("Hide") == value;
    }
};

TEST_F(PlayerHudNodesTest, HideItemHidesAndShowsTheHands) {
    for (bool hide : {true, false}) {
        SCOPED_TRACE(hide);
        Load(Graph(Node("HideItem", std::string("\"m_HideItem\": ") + (hide ? "true" : "false"))));
        // Puts the hands in the opposite state first, so the check fails if the node does nothing.
        holder().Hide(!hide);
        RunGraph();
        EXPECT_TRUE(hideBools(hide));
        EXPECT_EQ(errorCount(), 0u) << error();
    }
}

TEST_F(PlayerHudNodesTest, HideItemStopsAtTheFirstMissingHandAnimator) {
    RunNode(Node("HideItem", R"("m_HideItem": true)"), 0);
    // Drops the right hand's reference on the live holder. The left hand's reference is intact, so
    // its unset flag shows that the node stopped before reaching it.
    holder().anim.Reset();
    RunGraph();
    EXPECT_TRUE(holder().DefiniteHide) << "step 3 is done";
    EXPECT_FALSE(animator("Player/LeftHand").GetBool("Hide")) << "step 5 is not";
    EXPECT_NE(error().find("NullReferenceError"), std::string::npos);

    // Loads the level afresh, which restores the right hand's reference and clears the flags. Now
    // the left one is missing, so the flag and the right hand are expected to be done.
    RunNode(Node("HideItem", R"("m_HideItem": true)"), 0);
    holder().animLeft.Reset();
    RunGraph();
    EXPECT_TRUE(holder().DefiniteHide);
    EXPECT_TRUE(animator("Player/RightHand").GetBool("Hide"));
    EXPECT_NE(error().find("NullReferenceError"), std::string::npos);
}

TEST_F(PlayerHudNodesTest, HideItemNeedsTheItemHolderOnThePlayersObject) {
    RunNode(Node("HideItem", R"("m_HideItem": true)"), 0);
    engine->scene().Destroy(&holder());
    // Gives the engine a frame between the destroy request and the run, so that the holder is gone
    // when the node looks for it.
    Frames(1);
    RunGraph();
    EXPECT_NE(error().find("NullReferenceError"), std::string::npos);
    // The animator itself still exists, but the node reaches it through the missing holder.
    EXPECT_FALSE(animator("Player/RightHand").GetBool("Hide"));
}

TEST_F(PlayerHudNodesTest, SettingNodesSetRatherThanFlip) {
    struct Case {
        std::string node;
        // Evaluated after RunNode has loaded a new level, so the lambdas must look the objects up
        // when called; a reference taken while the table is built would belong to an earlier
        // level.
        std::function<bool()> holds;
    };
    const Case cases[] = {
        {Node("SetAIPlayerDetections", R"("m_IsDetected": true)"), [this] { return hub().isPlayerDetected; }},
        {Node("SetAIPlayerDetections", R"("m_IsDetected": false)"), [this] { return !hub().isPlayerDetected; }},
        {Node("SetPlayerCanMove", R"("m_CanMove": false)"), [this] { return !player().canMove; }},
        {Node("SetPlayerCanMove", R"("m_CanMove": true)"), [this] { return player().canMove; }},
        {Node("ToggleOff", R"("m_Toggle": {"ref": "HUD/InGame", "component": "Toggle"})"),
         [this] { return !toggle("HUD/InGame").isOn(); }},
        {Node("ToggleOn", R"("m_Toggle": {"ref": "HUD/Pause", "component": "Toggle"})"),
         [this] { return toggle("HUD/Pause").isOn(); }},
    };
    for (const Case& c : cases) {
        // One run cannot tell setting from flipping. After two runs a node that flips would be
        // back at the starting state and fail the check.
        for (int times : {1, 2}) {
            SCOPED_TRACE(c.node + " x" + std::to_string(times));
            RunNode(c.node, times);
            EXPECT_TRUE(c.holds());
            EXPECT_EQ(errorCount(), 0u) << error();
        }
    }
}

TEST_F(PlayerHudNodesTest, ToggleNodesDriveTheirPanels) {
    Level level;
    level.objects = R"(, {"name": "Panel", "active": false},
        {"name": "Switch", "components": [{"type": "Toggle", "panel": {"ref": "Panel"}}]})";
    RunNode(Node("ToggleOn", R"("m_Toggle": {"ref": "Switch", "component": "Toggle"})"), 1, level);
    EXPECT_TRUE(active("Panel"));
    RunNode(Node("ToggleOff", R"("m_Toggle": {"ref": "Switch", "component": "Toggle"})"), 0, level);
    // Switches it on by hand first, so the panel has to go from shown to hidden when the node
    // runs.
    toggle("Switch").setIsOn(true);
    RunGraph();
    EXPECT_FALSE(active("Panel"));
}

TEST_F(PlayerHudNodesTest, KillingTheDeadPlayerCostsAnotherDay) {
    RunNode(Node("KillPlayer"), 2);
    // The level opens with 5 days and a kill takes one even when the player is already dead: 5, 4,
    // 3.
    EXPECT_EQ(dayLeft(), 3);
    EXPECT_TRUE(hub().isDeath);
    EXPECT_TRUE(toggle("HUD/Death").isOn());
    EXPECT_EQ(animator("Main Camera").TriggerCount("Death"), 2);
}

TEST_F(PlayerHudNodesTest, RespawnWhileAliveStillRunsTheListAndReturnsToTheSpawnPose) {
    RunNode(Node("RespawnPlayer"), 0);
    // The controller is disabled in this level, so the test supplies the spawn position itself and
    // then moves the player away to make the return visible.
    player().SpawnPosition = {3, 0, 4};
    Find("Player").transform().setPosition({10, 0, -2});
    RunGraph();
    EXPECT_TRUE(active("Respawned")) << "the respawn action list ran";
    EXPECT_EQ(Find("Player").transform().position(), Vector3(3, 0, 4));
    EXPECT_FALSE(hub().isDeath);
    EXPECT_EQ(dayLeft(), 5) << "no day is given back";
}

TEST_F(PlayerHudNodesTest, RespawnAfterDeathClearsTheDeathPanel) {
    RunNode(Node("KillPlayer"), 1);
    // A new level replaces the one in which the player was just killed. The 4 expected below is 5
    // less the single kill in this graph; a loss carried over from the first level would give 3.
    Load(Graph(Node("KillPlayer") + ", " + Node("RespawnPlayer")));
    RunGraph();
    EXPECT_FALSE(hub().isDeath);
    EXPECT_FALSE(toggle("HUD/Death").isOn());
    EXPECT_EQ(dayLeft(), 4);
}

TEST_F(PlayerHudNodesTest, RespawnWithoutTheRespawnListLeavesThePlayerDead) {
    // Hub's text is appended after the regular fields, so "actRespawn" appears twice in the JSON
    // and the override depends on the later value winning.
    RunNode(Node("KillPlayer") + ", " + Node("RespawnPlayer"), 0, Hub(R"(, "actRespawn": null)"));
    player().SpawnPosition = {3, 0, 4};
    Find("Player").transform().setPosition({10, 0, -2});
    RunGraph();
    // KillPlayer in the same graph has set this flag, so false means that RespawnPlayer cleared it
    // before it failed on the missing list. Hiding the panel and moving the player come after that
    // point and are not reached.
    EXPECT_FALSE(hub().isDeath) << "step 1 is done";
    EXPECT_TRUE(toggle("HUD/Death").isOn()) << "the death panel still shows";
    EXPECT_EQ(Find("Player").transform().position(), Vector3(10, 0, -2)) << "not respawned";
    EXPECT_NE(error().find("NullReferenceError"), std::string::npos);
}

TEST_F(PlayerHudNodesTest, PlayerUnsetRaisesTheNullReferenceErrorAfterTheEarlierSteps) {
    const char* nodes[] = {"HideItem", "KillPlayer", "RespawnPlayer", "SetPlayerCanMove", "ShowStartUI"};
    for (const char* type : nodes) {
        SCOPED_TRACE(type);
        RunNode(Node(type) + ", " + MarkDone(), 0);
        hub().player.Reset();
        // Set beforehand so that the RespawnPlayer case can show the flag being cleared.
        hub().isDeath = true;
        RunGraph();
        EXPECT_FALSE(done()) << "the list stops";
        ASSERT_EQ(errorCount(), 1u);
        EXPECT_NE(error().find("NullReferenceError"), std::string::npos) << error();
        // This node clears the flag and runs the respawn list before it needs the player, so both
        // effects remain despite the error.
        if (std::string(type) == "RespawnPlayer") {
            EXPECT_FALSE(hub().isDeath);
            EXPECT_TRUE(active("Respawned"));
        }
    }
}

TEST_F(PlayerHudNodesTest, PauseAndTutorialAreIgnoredWhileDeadOrLocked) {
    for (const char* type : {"PauseGame", "ShowTutorUI"}) {
        SCOPED_TRACE(type);
        for (bool dead : {true, false}) {
            RunNode(Node(type), 0);
            // Tests the two blocking conditions one at a time: dead with movement allowed, then
            // alive with movement locked. Either must be enough to ignore the node.
            if (dead)
                hub().isDeath = true;
            else
                player().canMove = false;
            RunGraph();
            EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
            EXPECT_FALSE(toggle("HUD/Pause").isOn());
            EXPECT_FALSE(toggle("HUD/Tutorial").isOn());
            EXPECT_TRUE(toggle("HUD/InGame").isOn());
            EXPECT_EQ(errorCount(), 0u) << error();
        }
    }
}

TEST_F(PlayerHudNodesTest, LockedMovementKeepsPauseIgnoredUntilMovementIsAllowedAgain) {
    // SetPlayerCanMove locks through its default value, false, as no field is given; ShowStartUI
    // locks as part of opening its panel.
    for (const char* lock : {"SetPlayerCanMove", "ShowStartUI"}) {
        SCOPED_TRACE(lock);
        // The nodes run in one call, so the lock has to take effect for the very next instruction.
        Load(Graph(Node(lock) + ", " + Node("PauseGame") + ", " + Node("ShowTutorUI")));
        RunGraph();
        EXPECT_FALSE(toggle("HUD/Pause").isOn());
        EXPECT_FALSE(toggle("HUD/Tutorial").isOn());

        // The counterpart: the same lock followed by an unlock lets the pause through, which shows
        // that the lock was what held it back above.
        Load(Graph(Node(lock) + ", " + Node("SetPlayerCanMove", R"("m_CanMove": true)") + ", " + Node("PauseGame")));
        RunGraph();
        EXPECT_TRUE(toggle("HUD/Pause").isOn());
        EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
        Time::setTimeScale(1.0f);  // engine-wide: the next level must not open paused
    }
}

TEST_F(PlayerHudNodesTest, PauseGameTogglesThePauseThroughTheHub) {
    RunNode(Node("PauseGame"));
    EXPECT_TRUE(toggle("HUD/Pause").isOn());
    EXPECT_FALSE(toggle("HUD/InGame").isOn());
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
    // The same node runs again and must resume: the pause panel closes and time returns to full
    // speed.
    RunGraph();
    EXPECT_FALSE(toggle("HUD/Pause").isOn());
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(PlayerHudNodesTest, ShowStartUILocksMovementEvenWhenThePanelIsShown) {
    RunNode(Node("ShowStartUI"), 0);
    // Shows the panel before the run, to check that the node does not skip the movement lock when
    // there is nothing left to open.
    Find("HUD/Start").SetActive(true);
    RunGraph();
    EXPECT_FALSE(player().canMove);
    EXPECT_TRUE(active("HUD/Start"));
    EXPECT_EQ(errorCount(), 0u) << error();
}

TEST_F(PlayerHudNodesTest, ShowStartUIWithoutItsPanelHasLockedMovementAlready) {
    RunNode(Node("ShowStartUI"), 1, Hub(R"(, "uIStart": null)"));
    // Movement is locked before the panel is used, so the lock stays in place although the node
    // fails.
    EXPECT_FALSE(player().canMove);
    EXPECT_NE(error().find("NullReferenceError"), std::string::npos);
}

TEST_F(PlayerHudNodesTest, PanelNodesActivateTheirPanelAndAnActiveOneStaysAsItIs) {
    // The field is the hub's reference to the panel; the second half of the loop sets it to null.
    const struct {
        const char* type;
        const char* panel;
        const char* field;
    } cases[] = {{"ShowDamageOverlay", "HUD/DamageOverlay", "playerDamageOverlay"},
                 {"UIFadeIn", "HUD/FadeIn", "panelFadeIn"},
                 {"UIFadeOut", "HUD/FadeOut", "panelFadeOut"},
                 {"UIFadeInAndOut", "HUD/FadeInAndOut", "panelFadeInAndOut"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        // The second run meets a panel that is already active and must neither hide it nor raise
        // an error.
        RunNode(Node(c.type), 2);
        EXPECT_TRUE(active(c.panel));
        EXPECT_EQ(errorCount(), 0u) << error();

        RunNode(Node(c.type) + ", " + MarkDone(), 1, Hub(std::string(", \"") + c.field + "\": null"));
        // The panel still exists in the HUD and only the hub's reference is gone, so it has to
        // stay inactive.
        EXPECT_FALSE(active(c.panel));
        EXPECT_FALSE(done());
        EXPECT_NE(error().find("NullReferenceError"), std::string::npos);
    }
}

TEST_F(PlayerHudNodesTest, ShowGameUISwitchesTheInGameToggleOn) {
    RunNode(Node("ShowUIInGame"), 0);
    // The toggle is on when the level opens, so it is switched off first to make the node's effect
    // visible.
    toggle("HUD/InGame").setIsOn(false);
    RunGraph();
    EXPECT_TRUE(toggle("HUD/InGame").isOn());

    RunNode(Node("ShowUIInGame"), 0);
    // The reference is set but its object has no Toggle, so this covers a missing component rather
    // than a missing object.
    hub().uIInGame = &Find("HUD/NoToggle");
    RunGraph();
    EXPECT_NE(error().find("NullReferenceError"), std::string::npos) << "no GUI toggle on the object";
}

TEST_F(PlayerHudNodesTest, ShowEndUIShowsTheEndPanelAndFreesTheCursor) {
    RunNode(Node("ShowUIEnd"));
    EXPECT_TRUE(toggle("HUD/End").isOn());
    EXPECT_EQ(Cursor::lockState(), CursorLockMode::None);
    EXPECT_TRUE(Cursor::visible());
}

TEST_F(PlayerHudNodesTest, ShowTutorUIOpensAndClosesTheTutorial) {
    RunNode(Node("ShowTutorUI"));
    EXPECT_TRUE(toggle("HUD/Tutorial").isOn());
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
    // The second run closes the tutorial, which also brings the time scale back to 1.
    RunGraph();
    EXPECT_FALSE(toggle("HUD/Tutorial").isOn());
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(PlayerHudNodesTest, DialogNodeHandsItsLineToTheTypewriter) {
    RunNode(Node("ShowDialogTextWriter",
                 R"("m_String": "Hello", "m_TextWriter": {"ref": "Dialog", "component": "TextWriter"},
        "m_Text": {"ref": "Dialog", "component": "MeshText"}, "m_Time": 0.25)"));
    auto& writer = *Find("Dialog").GetComponent<Quillmoor::TextWriter>();
    EXPECT_EQ(writer.textToWrite(), "Hello");
    EXPECT_FLOAT_EQ(writer.timeToWrite(), 0.25f);
    // Compares pointers: the writer must hold the very component that the node's m_Text refers to.
    EXPECT_EQ(writer.MeshTextElement.Get(), Find("Dialog").GetComponent<MeshText>());

    // Gives only the text and leaves the writer unset, so the node raises and MarkDone is not
    // reached.
    RunNode(Node("ShowDialogTextWriter", R"("m_String": "Hello")") + ", " + MarkDone());
    EXPECT_FALSE(done());
    EXPECT_NE(error().find("NullReferenceError"), std::string::npos) << "no typewriter set";
}

TEST_F(PlayerHudNodesTest, NotificationsArePlacedOnTheHudEvenWithEmptyTexts) {
    for (const std::string& fields :
         {std::string(R"("m_NotifTitle": "Notifications", "m_NotifString": "Hands full !")"), std::string()}) {
        SCOPED_TRACE(fields);
        RunNode(Node("ShowNotification", fields));
        // RunNode loads a new level in each round, so pop-ups do not pile up and one child is
        // expected both times.
        EXPECT_EQ(Find("HUD/Notifications").transform().childCount(), 1);
        EXPECT_EQ(errorCount(), 0u) << error();
    }
    // The scene is still the one from the last round, which ran without fields, so the pop-up's
    // text must be empty.
    auto* popup = Find("HUD/Notifications").transform().GetChild(0);
    EXPECT_EQ(popup->Find("Text")->GetComponent<MeshText>()->text, "");
}

TEST_F(PlayerHudNodesTest, NotificationTextAndTitleReachThePopUp) {
    RunNode(Node("ShowNotification", R"("m_NotifTitle": "Quest", "m_NotifString": "Find the key")"));
    Transform* popup = Find("HUD/Notifications").transform().GetChild(0);
    EXPECT_EQ(popup->Find("Title")->GetComponent<MeshText>()->text, "Quest");
    EXPECT_EQ(popup->Find("Text")->GetComponent<MeshText>()->text, "Find the key");
}

TEST_F(PlayerHudNodesTest, CompleteMissionCountsUntilAllAreDoneAndStartsTheListOnce) {
    Level level;
    level.objects = R"(, {"name": "Completed", "components": [{"type": "Probe", "label": "completed"}]})";
    // Adds 1 to the Probe's counter whenever the completion list starts, so the counter tells how
    // often that happened.
    level.playerData = R"(, "onCompleted": {"instructions": [
        {"type": "CallOperation", "object": {"ref": "Completed"}, "component": "Probe", "operation": "Add", "argument": 1}]})";
    // Has to come before RunNode, because the level's JSON names the Probe type.
    test_support::Probe::Register();
    // The level has two missions. The first run counts to 1, the second reaches 2 and starts the
    // list, and the third and fourth change nothing, hence a count of 2 and a single list start.
    RunNode(Node("CompleteMission"), 4, level);
    EXPECT_EQ(data().completedMission, 2);
    EXPECT_EQ(Find("Completed").GetComponent<test_support::Probe>()->counter, 1);
    EXPECT_EQ(Find("HUD/Mission").GetComponent<MeshText>()->text, "2 / 2");
}

}  // namespace
