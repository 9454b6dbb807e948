/*
 * Covers the hub's start-up, its per-frame input snapshot, its key bindings and the touch controls
 * it hands to the input layer. Loading a scene runs the hub's Awake at once, while Start waits for
 * the first frame, so many tests inspect or alter the scene between the two. Binding queries are
 * checked by polling input by hand, without running the engine. A callback that throws leaves a
 * line in the engine's error log, and the failure tests count those lines and then check which
 * later steps were skipped.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/manager/HudFixture.h"
#include "game/manager/Manager.h"
#include "game/manager/PlayerData.h"
#include "game/player/PlayerController.h"
#include "localisation/Translation.h"
#include "platform/ads/AdsService.h"
#include "platform/display/Display.h"
#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "platform/input/TouchBindings.h"
#include "platform/time/Time.h"
#include "support/Probe.h"

using namespace platform;

namespace {

class ManagerStartupTests : public test_support::HudFixture {
protected:
    // Looked up afresh at each call, so it follows the scene that is loaded now. A test that loads
    // several scenes must not keep the reference across a load.
    Quillmoor::PlayerController& player() { return *Find("Player").GetComponent<Quillmoor::PlayerController>(); }

    /// The error lines one callback left, e.g. "Manager Manager.Awake".
    std::vector<std::string> LinesOf(const std::string& where) {
        // The colon is part of the search, so a callback's name does not match a longer name that
        // merely begins with it.
        std::vector<std::string> out;
        for (const std::string& line : errorLines())
            if (line.find(where + ":") != std::string::npos) out.push_back(line);
        return out;
    }
};

// Start-up -----------------------------------------------------------------------------------

TEST_F(ManagerStartupTests, CreationSwitchesTheHudOnWritesTheDaysAndAppliesTheStartPanel) {
    struct Case {
        bool showStartUI;
    };
    for (Case c : {Case{false}, Case{true}}) {
        SCOPED_TRACE(c.showStartUI ? "showStartUI" : "no start panel");
        // The counter outlives a scene load, so each pass compares against its value just before
        // loading.
        int adsBefore = AdsService::state().initializeCalls;
        // No frame is run after this load, so everything checked below is the work of Awake alone.
        LoadJson(test_support::HudScene({.manager = test_support::BoolField("showStartUI", c.showStartUI)}));

        EXPECT_EQ(AdsService::state().initializeCalls, adsBefore + 1);
        EXPECT_TRUE(toggle("HUD/InGame").isOn());
        EXPECT_EQ(label("HUD/DaysLeft"), "Days Left 5");
        EXPECT_EQ(player().canMove, !c.showStartUI);
        EXPECT_EQ(active("HUD/Start"), c.showStartUI);
        EXPECT_EQ(engine->errors().count(), 0u) << (errorLines().empty() ? "" : errorLines()[0]);
    }
}

TEST_F(ManagerStartupTests, StartPanelKeepsThePlayerLockedUntilSomethingFreesIt) {
    LoadJson(test_support::HudScene({.manager = test_support::BoolField("showStartUI", true)}));
    // Ten frames show that nothing in the per-frame work releases the lock by itself.
    Frames(10);
    EXPECT_FALSE(player().canMove);
    // Hiding the panel and freeing the player are one step: the call changes both.
    hub().ShowStartUI(false);
    EXPECT_TRUE(player().canMove);
    EXPECT_FALSE(active("HUD/Start"));
}

TEST_F(ManagerStartupTests, FirstFrameSetsCursorAndControlPanelsForTouchOrDesktop) {
    struct Case {
        bool mobile;
        CursorLockMode lock;
        bool visible;
    };
    for (Case c : {Case{true, CursorLockMode::None, true}, Case{false, CursorLockMode::Locked, false}}) {
        SCOPED_TRACE(c.mobile ? "touch" : "desktop");
        // Start from the opposite state so every write shows.
        Cursor::setLockState(c.mobile ? CursorLockMode::Locked : CursorLockMode::None);
        // The cursor is global rather than part of the scene, so it can be set before loading. The
        // panels are scene objects and have to be changed after it.
        Cursor::setVisible(!c.visible);
        LoadJson(test_support::HudScene({.manager = test_support::BoolField("mobileControl", c.mobile)}));
        Find("HUD/MobileControl").SetActive(!c.mobile);
        Find("HUD/PCButtonInfo").SetActive(c.mobile);
        // Awake leaves the cursor alone; only the first frame, where Start runs, may change it.
        EXPECT_EQ(Cursor::lockState(), c.mobile ? CursorLockMode::Locked : CursorLockMode::None)
            << "not before the first frame";

        Frames(1);
        EXPECT_EQ(Cursor::lockState(), c.lock);
        EXPECT_EQ(Cursor::visible(), c.visible);
        EXPECT_EQ(active("HUD/MobileControl"), c.mobile);
        EXPECT_EQ(active("HUD/PCButtonInfo"), !c.mobile);
    }
}

// Input snapshot -----------------------------------------------------------------------------

TEST_F(ManagerStartupTests, LookAxesFollowTheControlModeAndReachTheSnapshotUnchanged) {
    struct Case {
        bool mobile;
        Vector2 expected;
    };
    // Mouse and touch both move in every case; only the mode decides which one is read.
    for (Case c : {Case{true, {2.5f, -3.75f}}, Case{false, {-0.5f, 7.0f}}}) {
        SCOPED_TRACE(c.mobile ? "touch" : "desktop");
        LoadJson(test_support::HudScene({.manager = test_support::BoolField("mobileControl", c.mobile)}));
        // The last argument keeps each override for one frame, which is why the look axes are back
        // at zero in the second frame.
        engine->input().OverrideAxis(Axis::TouchX, 2.5f, 1);
        engine->input().OverrideAxis(Axis::TouchY, -3.75f, 1);
        engine->input().OverrideAxis(Axis::MouseX, -0.5f, 1);
        engine->input().OverrideAxis(Axis::MouseY, 7.0f, 1);
        engine->input().OverrideAxis(Axis::Horizontal, -1.0f, 1);
        engine->input().OverrideAxis(Axis::Vertical, 0.25f, 1);
        Frames(1);
        EXPECT_EQ(hub().lookInput.x, c.expected.x);
        EXPECT_EQ(hub().lookInput.y, c.expected.y);
        EXPECT_EQ(hub().movementInput.x, -1.0f);
        EXPECT_EQ(hub().movementInput.y, 0.25f);

        // A frame without input gives what the layer gives for none.
        Frames(1);
        EXPECT_EQ(hub().lookInput.x, 0.0f);
        EXPECT_EQ(hub().lookInput.y, 0.0f);
        // The keyboard axis eases back toward rest over a few frames: the snapshot takes it as it is.
        EXPECT_EQ(hub().movementInput.x, Input::GetAxis("Horizontal"));
        // Without this check the comparison above would also pass if both values had already
        // dropped to zero.
        EXPECT_NE(hub().movementInput.x, 0.0f);
    }
}

TEST_F(ManagerStartupTests, SnapshotKeepsFollowingTheAxesWhilePaused) {
    LoadJson(test_support::HudScene());
    Frames(1);
    hub().PauseGame();
    ASSERT_EQ(Time::timeScale(), 0.0f);
    // With the time scale at 0 the look value still arrives, so the snapshot must not be made to
    // depend on game time.
    engine->input().OverrideAxis(Axis::MouseX, 4.0f, 1);
    Frames(1);
    EXPECT_EQ(hub().lookInput.x, 4.0f);
    // The time scale is global state, so the pause is undone here by hand.
    Time::setTimeScale(1.0f);
}

// Key bindings -------------------------------------------------------------------------------

class ManagerKeyBindingTests : public test_support::HudFixture {
protected:
    /// Starts a new input frame and holds what the case holds.
    void Hold(KeyCode key, bool physical, const std::string& button, bool onScreen) {
        // Pressed and released are judged against the previous input frame, so every call needs a
        // new frame number.
        ++frame_;
        // Polling comes first, so the key and button states set below belong to the new frame.
        engine->input().Poll(frame_, 1.0f / 60.0f);
        engine->input().SetKey(key, physical);
        engine->input().SetButton(button, onScreen);
    }
    long long frame_ = 0;
};

TEST_F(ManagerKeyBindingTests, HeldPressedAndReleasedByKeyByButtonOrBoth) {
    struct Case {
        const char* name;
        bool physical;
        bool onScreen;
        bool counts;
    };
    const Case cases[] = {
        {"neither", false, false, false},
        {"physical key", true, false, true},
        {"on-screen button", false, true, true},
        {"both at once", true, true, true},
    };
    LoadJson(test_support::HudScene());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case with nothing held. Without it, a state left from the case before could
        // hide the fresh press that GetKeyDown looks for.
        Hold(KeyCode::LeftShift, false, "LeftShift", false);
        Hold(KeyCode::LeftShift, c.physical, "LeftShift", c.onScreen);
        EXPECT_EQ(Manager::GetKey(hub().keyRun), c.counts);
        EXPECT_EQ(Manager::GetKeyDown(hub().keyRun), c.counts);
        EXPECT_FALSE(Manager::GetKeyUp(hub().keyRun));
        // The same state is held for a second frame: GetKey stays true while GetKeyDown drops back
        // to false.
        Hold(KeyCode::LeftShift, c.physical, "LeftShift", c.onScreen);
        EXPECT_EQ(Manager::GetKey(hub().keyRun), c.counts);
        EXPECT_FALSE(Manager::GetKeyDown(hub().keyRun)) << "pressed only on the first frame";
        // Key and button are let go in the same frame. GetKeyUp is true only if one of them was
        // held before, so the "neither" case expects false.
        Hold(KeyCode::LeftShift, false, "LeftShift", false);
        EXPECT_FALSE(Manager::GetKey(hub().keyRun));
        EXPECT_EQ(Manager::GetKeyUp(hub().keyRun), c.counts);
    }
}

TEST_F(ManagerKeyBindingTests, EveryDefaultBindingAnswersToTheButtonNamedAfterItsCode) {
    LoadJson(test_support::HudScene());
    Manager& m = hub();
    // The button name comes from the key code and not from the action: the run binding answers to
    // "LeftShift", the attack binding to "Mouse0".
    const std::pair<KeyCode, const char*> bindings[] = {
        {m.keyRun, "LeftShift"}, {m.keyCrough, "LeftControl"}, {m.keyJump, "Space"}, {m.keyHideItem, "H"},
        {m.keyEscape, "Escape"}, {m.keyInteract, "E"},         {m.keyDropItem, "Q"}, {m.keyAttack, "Mouse0"},
    };
    for (const auto& [key, button] : bindings) {
        SCOPED_TRACE(button);
        // The physical key is up, so a true result can only come from the on-screen button.
        Hold(key, false, button, true);
        EXPECT_TRUE(Manager::GetKey(key));
        Hold(key, false, button, false);
    }
}

TEST_F(ManagerKeyBindingTests, ChangedBindingFollowsItsNewNameAndUnnamedCodesAnswerForTheKeyAlone) {
    // The fragment starts with a comma because it is inserted after other fields of the Manager's
    // JSON.
    LoadJson(test_support::HudScene({.manager = R"(, "keyRun": "F")"}));
    // Holds the button named after the former binding, while the run action is now bound to F.
    Hold(KeyCode::LeftShift, false, "LeftShift", true);
    EXPECT_FALSE(Manager::GetKey(hub().keyRun)) << "the old name no longer counts";
    Hold(KeyCode::F, false, "F", true);
    EXPECT_TRUE(Manager::GetKey(hub().keyRun));

    // A code with no member name: an on-screen button with an empty name must not answer for it.
    const auto unnamed = static_cast<KeyCode>(400);
    Hold(unnamed, false, "", true);
    EXPECT_FALSE(Manager::GetKey(unnamed));
    // The same code does answer once its physical key is down, so having no name disables only the
    // button path.
    Hold(unnamed, true, "", false);
    EXPECT_TRUE(Manager::GetKey(unnamed));
}

TEST_F(ManagerKeyBindingTests, EscapeDoesNothing) {
    LoadJson(test_support::HudScene());
    // The key is pressed and released in frames 1 and 2, the on-screen button in frames 3 and 4.
    // Six frames therefore play both paths to the end.
    InputScript script = InputScript::Parse(R"({"events": [
        {"frame": 1, "key": "Escape", "down": true}, {"frame": 2, "key": "Escape", "down": false},
        {"frame": 3, "button": "Escape", "down": true}, {"frame": 4, "button": "Escape", "down": false}]})");
    engine->input().SetSource(&script);
    Frames(6);
    // The input layer holds a pointer to the local script, so it must be cleared before the script
    // goes out of scope.
    engine->input().SetSource(nullptr);
    EXPECT_FALSE(toggle("HUD/Pause").isOn());
    EXPECT_TRUE(toggle("HUD/InGame").isOn());
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

// Touch play as handed to the window ----------------------------------------------------------

TEST_F(ManagerStartupTests, EachFrameHandsTheWindowTouchPlayAndTheBoundKeysButtonsInOrder) {
    struct Case {
        const char* name;
        std::string manager;
        std::vector<std::string> buttons;  // empty: no touch play
    };
    // Labels follow the action and button names follow the bound key. With jump rebound to J, the
    // second entry becomes "J" but still reads "Jump". Both lists share one order, from attack to
    // hide.
    const std::vector<std::string> labels = {"Attack", "Jump", "Run", "Use", "Crouch", "Drop", "Hide"};
    const Case cases[] = {
        {"desktop", "", {}},
        {"touch",
         test_support::BoolField("mobileControl", true),
         {"Mouse0", "Space", "LeftShift", "E", "LeftControl", "Q", "H"}},
        {"touch, jump rebound",
         test_support::BoolField("mobileControl", true) + R"(, "keyJump": "J")",
         {"Mouse0", "J", "LeftShift", "E", "LeftControl", "Q", "H"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadJson(test_support::HudScene({.manager = c.manager}));
        // Two frames are run, so a list that grew each frame instead of being replaced would hold
        // fourteen entries rather than seven.
        Frames(2);
        const TouchBindings& touch = engine->input().touchBindings();
        EXPECT_EQ(touch.mobileControl, !c.buttons.empty());
        std::vector<std::string> names, shown;
        for (const TouchBindings::Button& b : touch.buttons) {
            names.push_back(b.buttonName);
            shown.push_back(b.label);
        }
        EXPECT_EQ(names, c.buttons);
        // On desktop only the empty name list and the cleared flag matter, so the labels are not
        // compared.
        if (!c.buttons.empty()) {
            EXPECT_EQ(shown, labels);
        }
    }
}

TEST_F(ManagerStartupTests, TheOnScreenButtonsReadInThePlayersLanguage) {
    LoadJson(test_support::HudScene({.manager = test_support::BoolField("mobileControl", true)}));
    // The language changes after loading but before the first frame, and the labels handed over in
    // that frame already use it.
    Find("Translation").GetComponent<Translation>()->SetLanguageByID(3);
    Frames(1);
    std::vector<std::string> shown;
    for (const TouchBindings::Button& b : engine->input().touchBindings().buttons) shown.push_back(b.label);
    EXPECT_EQ(shown,
              (std::vector<std::string>{"Атака", "Прыжок", "Бег", "Использовать", "Присесть", "Бросить", "Спрятать"}));
}

TEST_F(ManagerStartupTests, TheOnScreenControlsGiveWayToThePauseAndDeathPanels) {
    LoadJson(test_support::HudScene({.manager = test_support::BoolField("mobileControl", true)}));
    Manager& hub = *Find("Manager").GetComponent<Manager>();
    Frames(1);
    // The controls must be on to begin with; otherwise the checks for their absence would pass
    // without proving anything.
    ASSERT_TRUE(engine->input().touchBindings().mobileControl);
    hub.PauseGame();
    // The input layer is told about touch play once per frame, so each change of state needs a
    // frame before it can be seen.
    Frames(1);
    EXPECT_FALSE(engine->input().touchBindings().mobileControl) << "paused";
    hub.PauseGame();
    Frames(1);
    EXPECT_TRUE(engine->input().touchBindings().mobileControl) << "resumed";
    // The game has been resumed by now, so the death panel is the only thing left that can take
    // the controls away.
    hub.PlayerDeath(true);
    Frames(1);
    EXPECT_FALSE(engine->input().touchBindings().mobileControl) << "dead";
}

TEST_F(ManagerStartupTests, WithTheHubGoneTheNextFrameHasNoTouchPlay) {
    LoadJson(test_support::HudScene({.manager = test_support::BoolField("mobileControl", true)}));
    Frames(1);
    ASSERT_TRUE(engine->input().touchBindings().mobileControl);
    // The hub is deactivated, not destroyed. Touch play has to be handed over anew each frame, so
    // one frame without an active hub is enough to clear both the flag and the buttons.
    Find("Manager").SetActive(false);
    Frames(1);
    EXPECT_FALSE(engine->input().touchBindings().mobileControl);
    EXPECT_TRUE(engine->input().touchBindings().buttons.empty());
}

// Failures at start-up -----------------------------------------------------------------------

TEST_F(ManagerStartupTests, SceneWithoutPlayerDataFailsCreationOnceAndLeavesTheHudAsLeft) {
    // The type has to be registered before loading, because the scene's JSON refers to it by name.
    // The log is static and may still hold entries from another test, so it is emptied as well.
    test_support::Probe::Register();
    test_support::Probe::log.clear();
    LoadJson(test_support::HudScene(
        {.manager = test_support::BoolField("showStartUI", true),
         .objects = R"(, {"name": "Other", "components": [{"type": "Probe", "label": "other"}]})",
         .withPlayerData = false}));
    Frames(2);

    auto lines = LinesOf("Manager Manager.Awake");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("MissingReferenceError: The singleton reference to a PlayerData does not found!"),
              std::string::npos)
        << lines[0];
    EXPECT_EQ(engine->errors().count(), 1u);
    // The PlayerData lookup comes before every visible step of Awake. The HUD toggle stays off,
    // the days label stays empty, the player stays free and the start panel stays hidden, although
    // showStartUI is set.
    EXPECT_FALSE(toggle("HUD/InGame").isOn());
    EXPECT_EQ(label("HUD/DaysLeft"), "");
    EXPECT_TRUE(player().canMove);
    EXPECT_FALSE(active("HUD/Start"));
    // The first frame still runs, and so does everything else.
    EXPECT_EQ(Cursor::lockState(), CursorLockMode::Locked);
    EXPECT_NE(std::find(test_support::Probe::log.begin(), test_support::Probe::log.end(), "other:Update"),
              test_support::Probe::log.end());
}

TEST_F(ManagerStartupTests, SceneWithoutTranslationFailsAtTheDaysLabelAfterTheHudIsOn) {
    LoadJson(
        test_support::HudScene({.manager = test_support::BoolField("showStartUI", true), .withTranslation = false}));

    auto lines = LinesOf("Manager Manager.Awake");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("MissingReferenceError: The singleton reference to a Translation does not found!"),
              std::string::npos)
        << lines[0];
    // Awake turns the HUD on, writes the days label, then sets the movement lock and the start
    // panel. The label is the step that needs a Translation, so the toggle is already on and the
    // later two are untouched.
    EXPECT_TRUE(toggle("HUD/InGame").isOn());
    EXPECT_TRUE(player().canMove) << "the movement lock comes after the label";
    EXPECT_FALSE(active("HUD/Start"));
}

TEST_F(ManagerStartupTests, MissingRequiredReferenceStopsItsCallbackThere) {
    struct Case {
        const char* override_;
        const char* callback;
        const char* kind;
    };
    // The first five cases break Awake and the last four break Start. A reference to an object
    // without the wanted component fails with the same error kind as a null one. Both read-out
    // labels are required even though neither flag is set, since Start also has to switch their
    // parents off.
    const Case cases[] = {
        {R"(, "uIInGame": null)", "Manager Manager.Awake", "NullReferenceError"},
        {R"(, "uIInGame": {"ref": "HUD/Start"})", "Manager Manager.Awake", "NullReferenceError"},  // no toggle there
        {R"(, "dayLeftText": null)", "Manager Manager.Awake", "NullReferenceError"},
        {R"(, "player": null)", "Manager Manager.Awake", "NullReferenceError"},
        {R"(, "uIStart": null)", "Manager Manager.Awake", "NullReferenceError"},
        {R"(, "panelMobileControl": null)", "Manager Manager.Start", "NullReferenceError"},
        {R"(, "panelPCButtonInfo": null)", "Manager Manager.Start", "NullReferenceError"},
        {R"(, "textFramerate": null)", "Manager Manager.Start", "NullReferenceError"},
        {R"(, "textDebug": null)", "Manager Manager.Start", "NullReferenceError"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.override_);
        // The log carries over from one scene to the next, so it is emptied to let each case count
        // its own single error.
        engine->errors().Clear();
        LoadJson(test_support::HudScene({.manager = c.override_}));
        // Several frames are run to show that a failed callback is not repeated.
        Frames(3);
        auto lines = LinesOf(c.callback);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(c.kind), std::string::npos) << lines[0];
        EXPECT_EQ(engine->errors().count(), 1u) << "nothing else fails";
        // The hub keeps taking input after a failed start-up.
        engine->input().OverrideAxis(Axis::Horizontal, 1.0f, 1);
        Frames(1);
        EXPECT_EQ(hub().movementInput.x, 1.0f);
    }
}

TEST_F(ManagerStartupTests, LaterStepsOfAFailedCallbackDoNotRun) {
    // Without the mobile panel the desktop key hints are never shown and the read-outs never start.
    LoadJson(test_support::HudScene({.manager = R"(, "panelMobileControl": null, "showFramerate": true)"}));
    Frames(2);
    // Start sets the cursor, then the mobile panel, then the desktop hints, then the read-outs.
    // The exception at the second step leaves the last two undone, even with showFramerate set.
    EXPECT_FALSE(active("HUD/PCButtonInfo"));
    EXPECT_EQ(label("HUD/Framerate/Text"), "");
    // The cursor step came first and did run.
    EXPECT_EQ(Cursor::lockState(), CursorLockMode::Locked);
}

}  // namespace
