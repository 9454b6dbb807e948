/*
 * Calls the hub's operations directly on a small JSON level and checks what they do to panels,
 * time scale, cursor, movement, days and display requests. Open loads a fresh level and runs one
 * frame; the helpers look objects up again at each call, so they follow the level loaded last.
 * Time scale and cursor live outside the scene, so tests set them to a known value where a
 * leftover could hide a result. Several tests run one body over a table of cases, with the
 * operation held as a pointer to a Manager method.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/manager/HudFixture.h"
#include "game/manager/Manager.h"
#include "game/manager/PlayerData.h"
#include "game/player/PlayerController.h"
#include "platform/display/Display.h"
#include "platform/scenes/SceneLoader.h"
#include "platform/time/Time.h"

using namespace platform;

namespace {

class ManagerHudStateTests : public test_support::HudFixture {
protected:
    // Must come before any change a test makes to the hub, player or data, since the load replaces
    // those objects.
    void Open(bool mobile = false) {
        LoadJson(test_support::HudScene({.manager = test_support::BoolField("mobileControl", mobile)}));
        Frames(1);
    }
    Quillmoor::PlayerController& player() { return *Find("Player").GetComponent<Quillmoor::PlayerController>(); }
    PlayerData& data() { return *Find("PlayerData").GetComponent<PlayerData>(); }
    // Lock mode and visibility have to agree, so a Confined cursor is neither free nor locked and
    // can serve as a marker for "not touched".
    bool CursorFree() const { return Cursor::lockState() == CursorLockMode::None && Cursor::visible(); }
    bool CursorLocked() const { return Cursor::lockState() == CursorLockMode::Locked && !Cursor::visible(); }
};

// Pause and tutorial -------------------------------------------------------------------------

TEST_F(ManagerHudStateTests, PauseAndTutorialOpenAndCloseWithTimeAndCursor) {
    struct Case {
        const char* name;
        void (Manager::*operation)();
        const char* panel;
        bool mobile;
    };
    const Case cases[] = {
        {"pause, desktop", &Manager::PauseGame, "HUD/Pause", false},
        {"pause, touch", &Manager::PauseGame, "HUD/Pause", true},
        {"tutorial, desktop", &Manager::ShowTutorUI, "HUD/Tutorial", false},
        {"tutorial, touch", &Manager::ShowTutorUI, "HUD/Tutorial", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open(c.mobile);
        (hub().*c.operation)();
        // The first call opens the panel and the second, of the same method, closes it: the
        // operation has no on/off argument.
        EXPECT_EQ(Time::timeScale(), 0.0f);
        EXPECT_TRUE(toggle(c.panel).isOn());
        EXPECT_FALSE(toggle("HUD/InGame").isOn());
        EXPECT_TRUE(CursorFree());

        (hub().*c.operation)();
        EXPECT_EQ(Time::timeScale(), 1.0f);
        EXPECT_FALSE(toggle(c.panel).isOn());
        EXPECT_TRUE(toggle("HUD/InGame").isOn());
        // Touch play has no locked cursor, so closing a panel there leaves it free; on desktop it
        // is locked and hidden again.
        EXPECT_TRUE(c.mobile ? CursorFree() : CursorLocked());
        EXPECT_TRUE(player().canMove) << "pausing never touches movement";
    }
}

TEST_F(ManagerHudStateTests, PauseAndTutorialAreIgnoredWhileDeadOrLocked) {
    struct Case {
        const char* name;
        void (Manager::*operation)();
        bool dead;
    };
    const Case cases[] = {
        {"pause while dead", &Manager::PauseGame, true},
        {"pause while locked", &Manager::PauseGame, false},
        {"tutorial while dead", &Manager::ShowTutorUI, true},
        {"tutorial while locked", &Manager::ShowTutorUI, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open();
        if (c.dead)
            hub().isDeath = true;
        else
            player().canMove = false;
        // A cursor state the hub never sets, so any write would show.
        Cursor::setLockState(CursorLockMode::Confined);
        Cursor::setVisible(true);
        // Change counts also catch a toggle flipped and flipped back, which isOn() alone would
        // miss. They are read after Open so that changes made while loading don't count.
        int pauseChanges = toggle("HUD/Pause").changes();
        int tutorialChanges = toggle("HUD/Tutorial").changes();
        int inGameChanges = toggle("HUD/InGame").changes();

        (hub().*c.operation)();
        EXPECT_EQ(Time::timeScale(), 1.0f);
        EXPECT_EQ(toggle("HUD/Pause").changes(), pauseChanges);
        EXPECT_EQ(toggle("HUD/Tutorial").changes(), tutorialChanges);
        EXPECT_EQ(toggle("HUD/InGame").changes(), inGameChanges);
        EXPECT_EQ(Cursor::lockState(), CursorLockMode::Confined);
    }
}

TEST_F(ManagerHudStateTests, PauseAndTutorialDoNotKnowOfEachOther) {
    Open();
    // Tutorial opened and closed while paused.
    hub().PauseGame();
    // Closing the tutorial restores play without looking at the pause panel: time goes 0, 0, 1
    // over these three calls and the in-game HUD comes back on while the pause panel is still
    // showing.
    hub().ShowTutorUI();
    EXPECT_TRUE(toggle("HUD/Tutorial").isOn());
    hub().ShowTutorUI();
    EXPECT_TRUE(toggle("HUD/Pause").isOn());
    EXPECT_TRUE(toggle("HUD/InGame").isOn());
    EXPECT_EQ(Time::timeScale(), 1.0f);
    // The pause panel was still on, so this call counts as the closing one.
    hub().PauseGame();
    EXPECT_FALSE(toggle("HUD/Pause").isOn());

    // Paused and resumed while the tutorial is open.
    hub().ShowTutorUI();
    // The same in reverse: resuming from pause starts time and shows the in-game HUD under an open
    // tutorial.
    hub().PauseGame();
    hub().PauseGame();
    EXPECT_TRUE(toggle("HUD/Tutorial").isOn());
    EXPECT_TRUE(toggle("HUD/InGame").isOn());
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(ManagerHudStateTests, PanelWithoutItsToggleFailsAtThatStep) {
    Open();
    // Points the hub at an object that has no Toggle, so the reference itself is valid and the
    // failure comes from the component lookup.
    hub().uIPause = &Find("HUD/Start");
    EXPECT_THROW(hub().PauseGame(), NullReferenceError);
    EXPECT_EQ(Time::timeScale(), 1.0f) << "failed before the time scale";
    // The check for locked movement reads the player, so without one the tutorial call throws as
    // well.
    hub().player = nullptr;
    EXPECT_THROW(hub().ShowTutorUI(), NullReferenceError);
}

// Death and respawn --------------------------------------------------------------------------

TEST_F(ManagerHudStateTests, EachDeathCostsADayAndShowsTheDeathPanel) {
    // This level sets no dayLeft, so the count starts at its default of 5.
    Open();
    hub().PlayerDeath(true);
    EXPECT_EQ(data().dayLeft, 4);
    EXPECT_EQ(label("HUD/DaysLeft"), "Days Left 4");
    EXPECT_TRUE(toggle("HUD/Death").isOn());
    EXPECT_TRUE(CursorFree());
    EXPECT_TRUE(hub().isDeath);
    // Death leaves time, the in-game HUD and movement alone.
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_TRUE(toggle("HUD/InGame").isOn());
    EXPECT_TRUE(player().canMove);

    hub().PlayerDeath(true);
    EXPECT_EQ(data().dayLeft, 3) << "twice in a row costs two days";
}

TEST_F(ManagerHudStateTests, DaysGoBelowZeroAndTheLabelShowsTheSign) {
    // Loaded directly because Open passes no PlayerData fields. No frame runs either, so the label
    // text checked below is written by PlayerDeath itself.
    LoadJson(test_support::HudScene({.playerData = R"(, "dayLeft": 0)"}));
    hub().PlayerDeath(true);
    EXPECT_EQ(data().dayLeft, -1);
    EXPECT_EQ(label("HUD/DaysLeft"), "Days Left -1");
    hub().PlayerDeath(true);
    EXPECT_EQ(label("HUD/DaysLeft"), "Days Left -2");
}

TEST_F(ManagerHudStateTests, DeathOffWithoutADeathStillRelabelsAndSetsTheCursorForPlay) {
    for (bool mobile : {false, true}) {
        SCOPED_TRACE(mobile ? "touch" : "desktop");
        Open(mobile);
        toggle("HUD/Death").setIsOn(true);
        // 9 differs from the starting 5, so the label can only match if it is rebuilt from the
        // current data.
        data().dayLeft = 9;
        // Starting from a free cursor makes the desktop lock visible as the call's own work; on
        // touch the cursor has to stay as it is here.
        Cursor::setLockState(CursorLockMode::None);
        Cursor::setVisible(true);
        hub().PlayerDeath(false);
        EXPECT_EQ(label("HUD/DaysLeft"), "Days Left 9");
        EXPECT_EQ(data().dayLeft, 9) << "no day is given back or taken";
        EXPECT_FALSE(toggle("HUD/Death").isOn());
        EXPECT_TRUE(mobile ? CursorFree() : CursorLocked());
        EXPECT_FALSE(hub().isDeath);
    }
}

TEST_F(ManagerHudStateTests, DeathOnTouchKeepsTheCursorFree) {
    Open(true);
    hub().PlayerDeath(true);
    EXPECT_TRUE(CursorFree());
}

TEST_F(ManagerHudStateTests, RespawnClearsDeathRunsTheActionListAndReturnsThePlayer) {
    Open();
    hub().PlayerDeath(true);
    // No frame is run afterwards: the action list's SetObjectActive, the panel and the player's
    // position are all expected to have changed by the time Respawn returns. The player stands at
    // (3, 0, 4) in the level, so arriving at the origin is a real move.
    hub().Respawn();
    EXPECT_FALSE(hub().isDeath);
    EXPECT_TRUE(active("Respawned")) << "the respawn action list ran";
    EXPECT_FALSE(toggle("HUD/Death").isOn());
    EXPECT_TRUE(CursorLocked());
    EXPECT_EQ(Find("Player").transform().position(), Vector3(0, 0, 0)) << "back at the spawn pose";
    EXPECT_EQ(data().dayLeft, 4) << "days lost are not given back";
    EXPECT_EQ(engine->errors().count(), 0u) << (errorLines().empty() ? "" : errorLines()[0]);
}

TEST_F(ManagerHudStateTests, RespawnWithoutItsActionListFailsBeforeThePlayerMoves) {
    Open();
    hub().PlayerDeath(true);
    hub().actRespawn = nullptr;
    // Fixes the order inside Respawn: isDeath is cleared, then the action list runs, and the death
    // panel and the player's position come after it. A throw in the middle leaves the first step
    // done and the later ones not.
    EXPECT_THROW(hub().Respawn(), NullReferenceError);
    EXPECT_FALSE(hub().isDeath) << "cleared before the failing step";
    EXPECT_TRUE(toggle("HUD/Death").isOn());
    EXPECT_EQ(Find("Player").transform().position(), Vector3(3, 0, 4));
}

// End, start, in-game, fades -----------------------------------------------------------------

TEST_F(ManagerHudStateTests, EndPanelStopsNeitherTimeNorMovement) {
    Open();
    hub().ShowUIEnd();
    EXPECT_TRUE(toggle("HUD/End").isOn());
    EXPECT_TRUE(CursorFree());
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_TRUE(player().canMove);
    // Pausing still works because the end panel sets neither isDeath nor canMove, the two
    // conditions that make PauseGame do nothing.
    hub().PauseGame();
    EXPECT_TRUE(toggle("HUD/Pause").isOn()) << "the player can still pause";
    EXPECT_EQ(Time::timeScale(), 0.0f);
}

TEST_F(ManagerHudStateTests, StartPanelAndInGameHudLeaveTheCursorAlone) {
    Open();
    Cursor::setLockState(CursorLockMode::Confined);
    hub().ShowStartUI(true);
    // With canMove off, pause and tutorial are ignored too for as long as the start panel is up.
    EXPECT_FALSE(player().canMove);
    EXPECT_TRUE(active("HUD/Start"));
    hub().ShowStartUI(false);
    EXPECT_TRUE(player().canMove);
    EXPECT_FALSE(active("HUD/Start"));
    // Switched off first, since the HUD is on during play and the call would otherwise have
    // nothing to show.
    toggle("HUD/InGame").setIsOn(false);
    hub().ShowIngameUI();
    EXPECT_TRUE(toggle("HUD/InGame").isOn());
    EXPECT_EQ(Cursor::lockState(), CursorLockMode::Confined);
}

TEST_F(ManagerHudStateTests, FadesActivateTheirOwnPanelOnly) {
    struct Case {
        void (Manager::*operation)();
        const char* panel;
    };
    const Case cases[] = {{&Manager::UIFadeIn, "HUD/FadeIn"},
                          {&Manager::UIFadeOut, "HUD/FadeOut"},
                          {&Manager::UIFadeInAndOut, "HUD/FadeInAndOut"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.panel);
        // A fresh level for each case: these operations don't hide the other fade panels, so one
        // left active by the previous case would break the check below.
        Open();
        (hub().*c.operation)();
        for (const char* panel : {"HUD/FadeIn", "HUD/FadeOut", "HUD/FadeInAndOut"})
            EXPECT_EQ(active(panel), std::string(panel) == c.panel) << panel;
        (hub().*c.operation)();  // already active: nothing changes
        EXPECT_TRUE(active(c.panel));
    }
    hub().panelFadeOut = nullptr;
    EXPECT_THROW(hub().UIFadeOut(), NullReferenceError);
}

// Cursor, resolution, frame rate, restart ----------------------------------------------------

TEST_F(ManagerHudStateTests, MouseStateLocksOnlyOnDesktop) {
    struct Case {
        bool mobile;
        bool lockState;
        bool locked;
    };
    // All four combinations; the cursor is locked in just one of them, on desktop with a lock
    // asked for.
    for (Case c :
         {Case{false, true, true}, Case{false, false, false}, Case{true, true, false}, Case{true, false, false}}) {
        SCOPED_TRACE(std::string(c.mobile ? "touch" : "desktop") + (c.lockState ? ", lock" : ", free"));
        Open(c.mobile);
        hub().SetMouseState(c.lockState);
        EXPECT_TRUE(c.locked ? CursorLocked() : CursorFree());
    }
}

TEST_F(ManagerHudStateTests, ResolutionOnTouchKeepsTheScreenAspectWithTheFractionDropped) {
    struct Case {
        int screenWidth, screenHeight, val, expectedHeight;
    };
    const Case cases[] = {
        {1920, 1080, 1280, 720},
        {1920, 1080, 999, 561},   // 561.9375
        {1920, 1080, 1000, 562},  // 562.5
        {1080, 2400, 720, 1600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.screenWidth) + "x" + std::to_string(c.screenHeight) + " to " +
                     std::to_string(c.val));
        Open(true);
        engine->display().screenWidth = c.screenWidth;
        engine->display().screenHeight = c.screenHeight;
        // Drops requests made while the level was loading, so the last one found below comes from
        // this SetResolution call.
        engine->display().resolutionRequests.clear();
        hub().SetResolution(c.val);
        const ResolutionRequest* r = Screen::lastResolutionRequest();
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->width, c.val);
        // The height is screenHeight x val / screenWidth, cut to a whole number: 2400 x 720 / 1080
        // = 1600 for the portrait screen, and 1080 x 999 / 1920 = 561.9375 gives 561.
        EXPECT_EQ(r->height, c.expectedHeight);
        EXPECT_TRUE(r->fullScreen);
    }
}

TEST_F(ManagerHudStateTests, ResolutionOnDesktopChangesNothing) {
    Open(false);
    engine->display().resolutionRequests.clear();
    hub().SetResolution(1280);
    // Null means that no request was recorded at all since the clear.
    EXPECT_EQ(Screen::lastResolutionRequest(), nullptr);
    EXPECT_EQ(Screen::width(), 1920);
}

TEST_F(ManagerHudStateTests, ResolutionOfAScreenWithNoWidthIsNotADivisionByZero) {
    Open(true);
    // The width is the divisor in the height formula, so at 0 the call has to leave without making
    // a request.
    engine->display().screenWidth = 0;
    engine->display().resolutionRequests.clear();
    hub().SetResolution(1280);
    EXPECT_EQ(Screen::lastResolutionRequest(), nullptr);
}

TEST_F(ManagerHudStateTests, ResolutionOfALargeRequestDoesNotOverflow) {
    Open(true);
    engine->display().screenWidth = 1080;
    engine->display().screenHeight = 2400;
    // The product is 2,400,000,000 against a limit of 2,147,483,647, so it needs a wider type;
    // divided by 1080 it gives 2222222.2, cut to 2222222, which fits again.
    hub().SetResolution(1000000);  // 1,000,000 x 2,400 is past a 32-bit int
    ASSERT_NE(Screen::lastResolutionRequest(), nullptr);
    EXPECT_EQ(Screen::lastResolutionRequest()->height, 2222222);
}

TEST_F(ManagerHudStateTests, FramerateSetsTheTarget) {
    Open();
    // Takes effect on desktop, unlike SetResolution, which acts on touch alone.
    hub().SetFramerate(30);
    EXPECT_EQ(Application::targetFrameRate(), 30);
}

TEST_F(ManagerHudStateTests, RestartWhilePausedReloadsTheSceneWithTimeStillStopped) {
    const std::string json = test_support::HudScene({.playerData = R"(, "completedMission": 1)"});
    // The text is captured by value because the engine keeps this function and outlives the test's
    // local string. The scene number is ignored, so whichever scene Restart asks for, the same
    // level is loaded.
    engine->sceneSource = [json](int) { return SceneLoader::LoadText(json, "test.json"); };
    LoadJson(json);
    Frames(1);
    // Kept for comparing addresses; the object behind it belongs to the old scene and must not be
    // used after the restart.
    Manager* before = &hub();
    hub().PlayerDeath(true);
    // Death has to be switched off again or the PauseGame call below would be ignored. The lost
    // day stays lost, so dayLeft is 4 here and its return to 5 shows that the data was reloaded.
    hub().PlayerDeath(false);
    data().CompleteMission();
    hub().PauseGame();
    Cursor::setLockState(CursorLockMode::Confined);

    hub().Restart();
    // The restart is carried out in this frame; until then the old scene is still in place.
    Frames(1);
    EXPECT_NE(&hub(), before);
    // The time scale isn't part of the scene, so the reload leaves it at the 0 set by pausing,
    // while the pause toggle checked below is back at its scene value, off.
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_EQ(Cursor::lockState(), CursorLockMode::Confined) << "the first frame of the new scene has not run yet";
    // The editor values are back.
    EXPECT_EQ(data().dayLeft, 5);
    EXPECT_EQ(data().completedMission, 1);
    EXPECT_EQ(data().totalMission, 3);
    EXPECT_EQ(label("HUD/Mission"), "1 / 3");
    EXPECT_FALSE(toggle("HUD/Pause").isOn());
    EXPECT_EQ(engine->errors().count(), 0u);
}

}  // namespace
