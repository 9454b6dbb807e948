/*
 * Covers the player controller beyond plain walking: hands lowered in front of a wall, stamina
 * spent and regained, ladders, and death with respawn. The tests build a rig from options, drive
 * it through the pad for a number of frames and read the results from the controller, the hands,
 * the HUD and the hub. Death and Respawn are called directly and much of their effect is checked
 * with no frame in between, while ladder volumes and the delayed switch-off need frames to act.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/manager/PlayerData.h"
#include "game/player/PlayerRigFixture.h"
#include "platform/core/EngineError.h"
#include "platform/display/Display.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/ui/Toggle.h"

namespace {

using platform::Axis;
using platform::KeyCode;
using platform::Quaternion;
using platform::Vector3;
using test_support::Box;
using test_support::RigOptions;

// Length of one default frame; the amounts expected per frame below are rates multiplied by it.
constexpr float Dt = 1.0f / 60.0f;

class PlayerControllerLifeTest : public test_support::PlayerRigFixture {
protected:
    // Hidden and shown are not opposites: each needs both animators and the DefiniteHide flag to
    // agree, so a half-finished change fails both checks.
    bool HandsHidden() { return rightHand().GetBool("Hide") && leftHand().GetBool("Hide") && hands().DefiniteHide; }
    bool HandsShown() { return !rightHand().GetBool("Hide") && !leftHand().GetBool("Hide") && !hands().DefiniteHide; }
    /// Turns the player about its up axis (lookSpeed 2).
    void Turn(float degrees) {
        // 180 degrees take an axis value of 90. The axis is erased after a single frame, since it
        // would otherwise turn the player again in the next one.
        pad.Axis(Axis::MouseX, degrees / 2.0f);
        Frames(1);
        pad.axes.erase(Axis::MouseX);
    }
    void Pitch(float degrees) {
        // Positive degrees look down while the mouse axis runs the other way, hence the minus
        // sign: -80 sends 40.
        pad.Axis(Axis::MouseY, -degrees / 2.0f);
        Frames(1);
        pad.axes.erase(Axis::MouseY);
    }
    bool active(const std::string& path) { return Find(path).activeSelf(); }
    int days() { return Find("GameManager").GetComponent<PlayerData>()->dayLeft; }
};

// --- Wall step ------------------------------------------------------------------------------

// A wall whose face is 1.2 m in front of the camera (inside the 1.5 m probe).
const std::string WallAhead = Box("Wall", "[0, 1.5, 1.45]", "[6, 3, 0.5]");

TEST_F(PlayerControllerLifeTest, FacingAWallLowersBothHandsAndTurningAwayRaisesThem) {
    RigOptions o;
    o.objects = WallAhead;
    Load(o);
    Settle();
    EXPECT_TRUE(player().wallHidden());
    EXPECT_TRUE(HandsHidden());
    // The half turn takes one frame, and the probe already sees the new direction in that same
    // frame.
    Turn(180);
    EXPECT_FALSE(player().wallHidden());
    EXPECT_TRUE(HandsShown());
    Turn(180);
    EXPECT_TRUE(HandsHidden());
}

TEST_F(PlayerControllerLifeTest, TheWallStepOverridesHandsHiddenByTheHideBinding) {
    RigOptions o;
    o.objects = WallAhead;
    Load(o);
    Settle();
    Turn(180);  // facing away: clear
    // What the hide binding writes.
    hands().DefiniteHide = true;
    rightHand().SetBool("Hide", true);
    leftHand().SetBool("Hide", true);
    Frames(5);
    EXPECT_TRUE(HandsHidden()) << "no change of the probe's result: nothing written";
    // Only a change of the probe's result writes to the hands, so the player has to face the wall
    // once and turn away again to undo what the binding wrote.
    Turn(180);  // hit
    Turn(180);  // clear again
    EXPECT_TRUE(HandsShown()) << "the change from hit to clear brings the hands back";
}

TEST_F(PlayerControllerLifeTest, TheWallProbeFollowsItsSwitchLengthAndLayerMask) {
    struct Case {
        const char* name;
        std::string fields;
        bool hidden;
    };
    // The wall's face lies at z 1.45 - 0.25 = 1.2, so a probe of 1.0 falls short of it. The mask
    // is a set of bits: 2 holds layer 1 alone, where the wall is not, and -1 holds every layer.
    const std::vector<Case> cases = {
        {"defaults", "", true},
        {"switched off", R"(, "CanHideDistanceWall": false)", false},
        {"probe too short", R"(, "HideDistance": 1.0)", false},
        {"wall's layer not in the mask", R"(, "LayerMaskInt": 2)", false},
        {"mask with every layer", R"(, "LayerMaskInt": -1)", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        RigOptions o;
        o.objects = WallAhead;
        o.player = c.fields;
        Load(o);
        Settle();
        EXPECT_EQ(player().wallHidden(), c.hidden);
        EXPECT_EQ(rightHand().GetBool("Hide"), c.hidden);
    }
}

TEST_F(PlayerControllerLifeTest, WithoutAnItemHolderTheWallStepFailsWhenItsResultChanges) {
    RigOptions o;
    o.objects = WallAhead;
    // The probe's result flips on the first frame and the write to the missing hands then fails.
    // Because the result is already stored, the next frames see no change and stay silent; storing
    // it afterwards would repeat the error on every frame.
    o.itemHolder = false;
    Load(o);
    Frames(1);
    bool failed = false;
    for (const auto& line : errorLines())
        if (line.find("PlayerController.Update") != std::string::npos) failed = true;
    EXPECT_TRUE(failed);
    EXPECT_TRUE(player().wallHidden()) << "the result is stored before the hands are reached";
    const size_t errors = errorLines().size();
    Frames(3);
    EXPECT_EQ(errorLines().size(), errors) << "no change, no use of the hands";
}

// --- Stamina --------------------------------------------------------------------------------

TEST_F(PlayerControllerLifeTest, RunningWhileMovingDrainsStaminaAndShowsTheDrainingObject) {
    Load();
    Settle();
    pad.Move(0, 1);
    pad.Hold(KeyCode::LeftShift);
    float stamina = 100.0f;
    // Each frame costs 10/60 = 0.167, so the 30 frames end near 95. Checking inside the loop shows
    // that the bar and the delay keep up on every frame and not just at the end.
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        stamina -= 10.0f * Dt;
        ASSERT_NEAR(player().currentStamina, stamina, 1e-3f);
        ASSERT_FLOAT_EQ(staminaBar().value(), player().currentStamina);
        ASSERT_EQ(player().staminaDelay(), 0.0f);
        ASSERT_TRUE(active("HUD/Stamina/Draining"));
        // Activated every frame: switching it off shows it again next frame.
        Find("HUD/Stamina/Draining").SetActive(false);
    }
}

TEST_F(PlayerControllerLifeTest, RunningOnTheSpotNeitherDrainsNorRecovers) {
    Load();
    Settle();
    // Half full, so that a drain and a recovery would both show.
    player().currentStamina = 50.0f;
    pad.Hold(KeyCode::LeftShift);
    Frames(120);
    EXPECT_FLOAT_EQ(player().currentStamina, 50.0f);
    EXPECT_EQ(player().staminaDelay(), 0.0f) << "the recovery delay does not advance either";
    EXPECT_FALSE(active("HUD/Stamina/Draining"));
}

TEST_F(PlayerControllerLifeTest, ARunOutOfStaminaLastsOneFrameMoreAndEndsBelowZero) {
    Load();
    Settle();
    // Less than one frame's drain of 0.167. The first frame tests the 0.1 and then drains it to
    // -0.067; the second still runs on the permission left by the first and then withdraws it; the
    // third no longer runs.
    player().currentStamina = 0.1f;
    pad.Move(0, 1);
    pad.Hold(KeyCode::LeftShift);
    Frames(1);
    EXPECT_TRUE(player().isRunning);
    EXPECT_NEAR(player().currentStamina, 0.1f - 10.0f * Dt, 1e-5f) << "one frame's drain below zero";
    EXPECT_TRUE(player().CanRunning) << "tested before the drain";
    Frames(1);
    EXPECT_TRUE(player().isRunning) << "the extra frame";
    EXPECT_FALSE(player().CanRunning);
    Frames(1);
    EXPECT_FALSE(player().isRunning);
    EXPECT_FLOAT_EQ(staminaBar().value(), player().currentStamina) << "the bar gets the value unclamped";
}

TEST_F(PlayerControllerLifeTest, RecoveryBeginsAfterTheDelayAndEveryDrainedFrameRestartsIt) {
    Load();
    Settle();
    // Leaves room below the maximum, so that recovery can be seen.
    player().currentStamina = 50.0f;
    player().maxStamina = 100.0f;
    pad.Move(0, 1);
    pad.Hold(KeyCode::LeftShift);
    Frames(1);
    pad.Release(KeyCode::LeftShift);
    // Half of the one-second delay passes here, and the single running frame that follows throws
    // it away.
    Frames(30);
    EXPECT_NEAR(player().staminaDelay(), 0.5f, 1e-4f);
    pad.Hold(KeyCode::LeftShift);
    Frames(1);
    EXPECT_EQ(player().staminaDelay(), 0.0f) << "a drained frame sets the delay back";
    pad.Release(KeyCode::LeftShift);

    const float drained = player().currentStamina;
    int frames = 0;
    // The limit of 200 keeps the test from hanging if recovery never begins. The accepted 60 to 62
    // frames allow for rounding when sixtieths are added up to a second.
    while (player().currentStamina == drained && frames < 200) {
        Frames(1);
        ++frames;
    }
    EXPECT_GE(frames, 60) << "a full second of not running first";
    EXPECT_LE(frames, 62);
    const float first = player().currentStamina;
    EXPECT_NEAR(first - drained, 5.0f * Dt, 1e-4f);
    Frames(60);
    EXPECT_NEAR(player().currentStamina - first, 5.0f, 1e-2f) << "5 per second";
}

TEST_F(PlayerControllerLifeTest, RecoveryOvershootsTheMaximumByAtMostOneFrameAndShowsTheFullObject) {
    Load();
    Settle();
    // Close enough to 100 that one frame's 5/60 = 0.083 passes it and lands at 100.033.
    player().currentStamina = 99.95f;
    Find("HUD/Stamina/Full").SetActive(false);
    Frames(60);  // the recovery delay
    EXPECT_FALSE(active("HUD/Stamina/Full")) << "not while below the maximum";
    while (player().currentStamina == 99.95f) Frames(1);
    EXPECT_NEAR(player().currentStamina, 99.95f + 5.0f * Dt, 1e-4f);
    EXPECT_GT(player().currentStamina, 100.0f) << "never clamped";
    EXPECT_TRUE(active("HUD/Stamina/Full")) << "shown on the frame the maximum is reached";
    const float over = player().currentStamina;
    // Switched off by hand, so that the next frame has to turn it on again.
    Find("HUD/Stamina/Full").SetActive(false);
    Frames(1);
    EXPECT_FLOAT_EQ(player().currentStamina, over) << "no more recovery at or above the maximum";
    EXPECT_TRUE(active("HUD/Stamina/Full")) << "activated again every frame";
    EXPECT_FLOAT_EQ(staminaBar().value(), over);
    EXPECT_FALSE(active("HUD/Stamina/Draining")) << "never switched by recovery";
}

TEST_F(PlayerControllerLifeTest, AMissingStaminaBarFailsTheStaminaStep) {
    RigOptions o;
    // Empties the slider reference in the manager; the error must name the missing Slider as well
    // as the controller's Update.
    o.manager = R"(, "playerStamina": null)";
    Load(o);
    Frames(2);
    bool failed = false;
    for (const auto& line : errorLines())
        if (line.find("PlayerController.Update") != std::string::npos && line.find("Slider") != std::string::npos)
            failed = true;
    EXPECT_TRUE(failed);
}

// --- Ladders --------------------------------------------------------------------------------

/// A ladder volume far away, moved onto the player by the tests; layer 2 keeps it out of the probes.
std::string Ladder(const std::string& name, const std::string& tag = "Ladder") {
    // Starts with a comma, as it is appended to the object list, and is parked at (30, 2, 30), the
    // spot where Leave puts it back. As a trigger it reports contact without blocking the player.
    return R"(, {"name": ")" + name + R"(", "tag": ")" + tag + R"(", "layer": 2,
      "transform": {"position": [30, 2, 30]},
      "components": [{"type": "BoxCollider", "isTrigger": true, "size": [6, 10, 6]}]})";
}

class PlayerControllerLadderTest : public PlayerControllerLifeTest {
protected:
    // Moves the volume onto the player, not the player into the volume, so the player's own
    // position stays as the test left it. The box is 10 high and centred on the player, which
    // leaves about 5 m of climbing in either direction.
    void Enter(const std::string& name) {
        Find(name).transform().setPosition(body().position());
        Frames(2);  // at least one physics step
    }
    void Leave(const std::string& name) {
        Find(name).transform().setPosition({30, 2, 30});
        Frames(2);
    }
};

TEST_F(PlayerControllerLadderTest, EntryHalvesTheWalkingSpeedAndHidesTheHandsExitUndoesIt) {
    RigOptions o;
    o.objects = Ladder("Ladder");
    Load(o);
    Settle();
    // The walking speed goes from 3.0 to 1.5 on entry and back to 3.0 on exit. The exit doubles
    // whatever the value is by then and does not restore a stored one, which matters when
    // something else changes the speed on the ladder.
    Enter("Ladder");
    EXPECT_TRUE(player().climbing());
    EXPECT_FLOAT_EQ(player().WalkingValue, 1.5f);
    EXPECT_TRUE(HandsHidden());
    Leave("Ladder");
    EXPECT_FALSE(player().climbing());
    EXPECT_FLOAT_EQ(player().WalkingValue, 3.0f);
    EXPECT_TRUE(player().CanRunning);
    EXPECT_TRUE(HandsShown());
}

TEST_F(PlayerControllerLadderTest, OnlyVolumesTaggedLadderCountAndOnlyWhileClimbingIsAllowed) {
    struct Case {
        const char* name;
        std::string tag;
        bool canClimb;
    };
    // The third case has the right tag but climbing switched off. State, speed and hands are
    // checked together, since an ignored volume must leave each of them alone.
    for (const Case& c : {Case{"other tag", "Untagged", true}, Case{"tag differs in case", "ladder", true},
                          Case{"climbing off", "Ladder", false}}) {
        SCOPED_TRACE(c.name);
        Fresh();
        RigOptions o;
        o.objects = Ladder("Volume", c.tag);
        o.player = c.canClimb ? "" : R"(, "CanClimbing": false)";
        Load(o);
        Settle();
        Enter("Volume");
        EXPECT_FALSE(player().climbing());
        EXPECT_FLOAT_EQ(player().WalkingValue, 3.0f);
        EXPECT_FALSE(hands().DefiniteHide);
    }
}

TEST_F(PlayerControllerLadderTest, TheCameraPitchSetsTheClimbingDirection) {
    struct Case {
        const char* name;
        float pitch;  ///< degrees, positive looks down
        float input;  ///< forward stick
    };
    const std::vector<Case> cases = {
        {"level, forward", 0, 1}, {"down, forward", 60, 1},  {"down, backward", 60, -1},
        {"up, forward", -80, 1},  {"up, backward", -80, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        RigOptions o;
        o.objects = Ladder("Ladder");
        // Without a floor and from height 5 nothing stops the player when the climb goes down.
        o.floor = false;
        o.position = "[0, 5, 0]";
        Load(o);
        Frames(1);
        Enter("Ladder");
        Pitch(c.pitch);
        pad.Move(0, c.input);
        Frames(3);
        // The quaternion's x over -1.7: sin(pitch / 2) / -1.7 per unit of input and Speed.
        const float expected = c.input * 2.0f * std::sin(c.pitch * 0.5f * platform::Mathf::Deg2Rad) / -1.7f;
        // Looking up by 80 and pushing forward gives 2 x sin(-40 degrees) / -1.7 = 0.756, looking
        // down by 60 gives -0.588, and a level look gives 0, so forward alone does not climb.
        EXPECT_NEAR(player().moveDirection.y, expected, 1e-4f);
        const float y = body().position().y;
        // 30 frames are half a second, hence the factor 0.5 on the speed below.
        Frames(30);
        EXPECT_NEAR(body().position().y - y, expected * 0.5f, 0.01f) << "no gravity while climbing";
    }
}

TEST_F(PlayerControllerLadderTest, TheFastestClimbAtTheDefaultLimitIsAbout0point756PerSecond) {
    RigOptions o;
    o.objects = Ladder("Ladder");
    Load(o);
    Settle();
    Enter("Ladder");
    Pitch(-80);
    pad.Move(0, 1);
    Frames(2);
    const float y = body().position().y;
    // One second of climbing, so the distance equals the speed, 2 x sin(40 degrees) / 1.7.
    Frames(60);
    EXPECT_NEAR(body().position().y - y, 0.756f, 0.01f);
}

TEST_F(PlayerControllerLadderTest, TwoOverlappingLaddersHalveTwiceAndLeavingOneEndsTheClimb) {
    RigOptions o;
    // The speed goes 3, 1.5, 0.75 on the way in and 1.5, 3 on the way out, one factor for each
    // volume. Climbing is a single flag that the first exit clears, so it does not tell whether
    // another ladder is still touched.
    o.objects = Ladder("LadderA") + Ladder("LadderB");
    o.floor = false;
    o.position = "[0, 5, 0]";
    Load(o);
    Frames(1);
    Enter("LadderA");
    Enter("LadderB");
    EXPECT_FLOAT_EQ(player().WalkingValue, 0.75f);
    EXPECT_TRUE(player().climbing());
    const float y = body().position().y;
    Leave("LadderA");
    EXPECT_FLOAT_EQ(player().WalkingValue, 1.5f);
    EXPECT_FALSE(player().climbing()) << "cleared while the other ladder is still touched";
    Leave("LadderB");
    EXPECT_FLOAT_EQ(player().WalkingValue, 3.0f);
    Frames(10);
    EXPECT_LT(body().position().y, y - 0.1f) << "gravity is back once both are left";
}

TEST_F(PlayerControllerLadderTest, CrouchingOnALadderEasesTheHalvedSpeedAndTheExitDoublesTheEasedValue) {
    RigOptions o;
    o.objects = Ladder("Ladder");
    Load(o);
    Settle();
    Enter("Ladder");
    ASSERT_FLOAT_EQ(player().WalkingValue, 1.5f);
    pad.Hold(KeyCode::LeftControl);
    // The crouch easing covers a tenth of the way per frame, so 1.5 becomes 1.45 first and is very
    // close to 1 two seconds later.
    Frames(1);
    EXPECT_NEAR(player().WalkingValue, 1.5f + (1.0f - 1.5f) * 6.0f * Dt, 1e-5f) << "toward the crouching speed";
    Frames(120);
    EXPECT_NEAR(player().WalkingValue, 1.0f, 1e-3f);
    // The exit comes in a physics step, before the frame's own crouch easing.
    Find("Ladder").transform().setPosition({30, 2, 30});
    float before = player().WalkingValue;
    // The value just ahead of the frame with the exit is needed, so it is read anew before each
    // frame until climbing ends. From about 1.0 the exit makes 2.0, and the easing of the same
    // frame brings that to 1.9.
    while (player().climbing()) {
        before = player().WalkingValue;
        Frames(1);
    }
    EXPECT_NEAR(player().WalkingValue, 2.0f * before + (1.0f - 2.0f * before) * 6.0f * Dt, 1e-5f);
}

TEST_F(PlayerControllerLadderTest, LaddersStillWorkWhileThePlayerIsDead) {
    RigOptions o;
    o.objects = Ladder("Ladder");
    Load(o);
    Settle();
    player().Death();
    // Contact with a ladder still changes the climbing state and the speed after death, although
    // the dead player no longer moves.
    Enter("Ladder");
    EXPECT_TRUE(player().climbing());
    EXPECT_FLOAT_EQ(player().WalkingValue, 1.5f);
}

// --- Death and respawn ----------------------------------------------------------------------

TEST_F(PlayerControllerLifeTest, DeathFiresTheTriggerAndReportsEveryCallToTheHub) {
    Load();
    Settle();
    // Switched off first, so that the check below shows Death turning the animator on.
    deathCamera().enabled = false;
    const int startDays = days();
    player().Death();
    EXPECT_TRUE(deathCamera().enabled);
    EXPECT_EQ(deathCamera().TriggerCount("Death"), 1);
    EXPECT_TRUE(hub().isDeath);
    EXPECT_EQ(days(), startDays - 1);
    EXPECT_EQ(platform::Cursor::lockState(), platform::CursorLockMode::None);
    player().Death();
    EXPECT_EQ(deathCamera().TriggerCount("Death"), 2) << "dying again fires again";
    EXPECT_EQ(days(), startDays - 2) << "and costs another day";
}

TEST_F(PlayerControllerLifeTest, WhileDeadThePlayerDoesNothing) {
    RigOptions o;
    // Starts in the air and falls for five frames, so that a standstill after death cannot be
    // mistaken for standing on the floor.
    o.position = "[0, 4, 0]";
    o.objects = WallAhead;
    Load(o);
    Frames(5);
    player().Death();
    const Vector3 pose = body().position();
    const Vector3 velocity = player().moveDirection;
    const float stamina = player().currentStamina;
    // Movement, running, crouching and turning are all asked for at once. The controller's height
    // of 2 shows that the crouch was ignored, and the yaw of 0 shows the same for the turn.
    pad.Move(1, 1);
    pad.Hold(KeyCode::LeftShift);
    pad.Hold(KeyCode::LeftControl);
    pad.Axis(Axis::MouseX, 20);
    Frames(30);
    EXPECT_EQ(body().position(), pose) << "not even gravity";
    EXPECT_EQ(player().moveDirection, velocity);
    EXPECT_FLOAT_EQ(controller().height, 2.0f);
    EXPECT_FLOAT_EQ(player().currentStamina, stamina);
    EXPECT_NEAR(body().eulerAngles().y, 0.0f, 1e-4f);
}

TEST_F(PlayerControllerLifeTest, AMissingDeathAnimatorFailsBeforeTheHubHearsOfIt) {
    RigOptions o;
    // Both calls reach for the animator before they tell the hub, so the throw leaves the hub as
    // it was: no day is lost, and a failed Respawn leaves isDeath set.
    o.player = R"(, "animDeath": null)";
    Load(o);
    Settle();
    const int startDays = days();
    EXPECT_THROW(player().Death(), platform::NullReferenceError);
    EXPECT_FALSE(hub().isDeath);
    EXPECT_EQ(days(), startDays);
    // Set by hand, because the failed Death did not get as far as setting it.
    hub().isDeath = true;
    EXPECT_THROW(player().Respawn(), platform::NullReferenceError);
    EXPECT_TRUE(hub().isDeath);
}

TEST_F(PlayerControllerLifeTest, RespawnReturnsToTheSpawnPoseAndKeepsEverythingElse) {
    RigOptions o;
    o.position = "[2, 1.08, -3]";
    Load(o);
    Settle();
    // A quarter turn, a pitch of 30 and half a second of walking take the player away from the
    // spawn state, so the checks below can tell what is reset from what is kept.
    Turn(90);
    Pitch(30);
    pad.Move(0, 1);
    Frames(30);
    pad.Clear();
    player().currentStamina = 42.0f;
    player().Death();
    Find("Player/CameraHolder").transform().setLocalRotation(Quaternion::Euler(5, 10, 15));  // as an animation might
    // No frame runs between this call and the checks, so Respawn itself sets the pose, the cursor
    // and the camera holder. The holder's rotation is rebuilt from the stored pitch, which is why
    // the 5, 10, 15 set by hand disappears.
    player().Respawn();

    EXPECT_FALSE(hub().isDeath);
    EXPECT_EQ(deathCamera().TriggerCount("Respawn"), 1);
    EXPECT_FALSE(Find("HUD/Death").GetComponent<platform::Toggle>()->isOn());
    EXPECT_EQ(platform::Cursor::lockState(), platform::CursorLockMode::Locked) << "desktop: locked again";
    EXPECT_EQ(body().localPosition(), Vector3(2, 1.08f, -3));
    EXPECT_EQ(body().localRotation(), Quaternion::identity());
    EXPECT_EQ(holder().localRotation(), Quaternion::Euler(30, 0, 0)) << "the kept pitch, no yaw or roll";
    EXPECT_FLOAT_EQ(player().pitch(), 30.0f);
    EXPECT_FLOAT_EQ(player().currentStamina, 42.0f);
}

TEST_F(PlayerControllerLifeTest, RespawnKeepsTheVerticalSpeedOfAMidAirDeath) {
    RigOptions o;
    o.position = "[0, 8, 0]";
    Load(o);
    // 20 frames at a gravity of 20 give a speed of about -6.7, enough to pass the check against
    // -5.
    Frames(20);
    const float falling = player().moveDirection.y;
    ASSERT_LT(falling, -5.0f);
    player().Death();
    player().Respawn();
    EXPECT_FLOAT_EQ(player().moveDirection.y, falling);
    const float y = body().position().y;
    Frames(1);
    // Gravity is added before the move: from -6.67 the speed becomes -7.0, and the body drops 7.0
    // / 60 = 0.117 m.
    EXPECT_NEAR(body().position().y - y, (falling - 20.0f * Dt) * Dt, 1e-4f) << "falls on at that speed";
}

TEST_F(PlayerControllerLifeTest, TheDeathCameraAnimatorSwitchesOffFiveSecondsOfGameTimeAfterEachRespawn) {
    Load();
    Settle();
    player().Death();
    player().Respawn();
    Frames(299);  // 4.98 s
    EXPECT_TRUE(deathCamera().enabled);
    platform::Time::setTimeScale(0.0f);
    Frames(600);
    EXPECT_TRUE(deathCamera().enabled) << "the delay stands still while paused";
    platform::Time::setTimeScale(1.0f);
    // 299 + 2 frames are 5.02 s of game time; the 600 paused ones in between count for nothing.
    Frames(2);
    EXPECT_FALSE(deathCamera().enabled);
}

TEST_F(PlayerControllerLifeTest, ADeathWithinFiveSecondsOfARespawnIsSwitchedOffByThePendingCall) {
    Load();
    Settle();
    player().Death();
    player().Respawn();
    // The second death comes 2 s after the respawn. After the 200 frames that follow, 5.33 s have
    // passed since the respawn but only 3.33 s since that death, so the switch-off must be the one
    // the respawn scheduled; Death does not cancel it.
    Frames(120);
    player().Death();
    EXPECT_TRUE(deathCamera().enabled);
    Frames(200);
    EXPECT_FALSE(deathCamera().enabled) << "the earlier respawn's switch-off still comes";
    EXPECT_TRUE(hub().isDeath);
}

TEST_F(PlayerControllerLifeTest, AnItemHolderSetInTheEditorIsKept) {
    RigOptions o;
    // This holder points both hand animators at its own object, so it is complete without the
    // rig's hands. The player must keep this reference at start-up and not swap in the holder that
    // belongs to the rig.
    o.objects = R"(, {"name": "OtherHands", "components": [{"type": "ItemHolder",
        "anim": {"ref": "OtherHands", "component": "Animator"}, "animLeft": {"ref": "OtherHands", "component": "Animator"},
        "itemLogoCanvas": {"ref": "HUD/ItemLogo", "component": "Image"}}, {"type": "Animator"}]})";
    o.player = R"(, "Items": {"ref": "OtherHands", "component": "ItemHolder"})";
    Load(o);
    Frames(1);
    EXPECT_EQ(player().Items.Get(), Find("OtherHands").GetComponent<ItemHolder>());
}

}  // namespace
