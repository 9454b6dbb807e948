/*
 * Runs a complete player rig on scripted input at 60 frames per second and compares its state with
 * values worked out by hand or by replaying the easing formula. Each test loads a level from JSON,
 * sets the pad, advances whole frames and then reads the player, body, controller or camera. Most
 * tests settle first, so that landing and first-frame set-up are over before anything is measured.
 * Pad input persists from frame to frame until it is changed or cleared. Table-driven tests call
 * Fresh before each load, so a case does not inherit the engine or held keys of the one before.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/player/PlayerRigFixture.h"
#include "platform/display/Display.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"

namespace {

using platform::Axis;
using platform::KeyCode;
using platform::Quaternion;
using platform::Vector3;
using test_support::Box;
using test_support::RigOptions;

// Eased is a free function and can't reach the fixture's own Dt, so the step is repeated here. The
// two must stay equal, or the replayed easing drifts away from the frames that are run.
constexpr float Dt = 1.0f / 60.0f;

/// The easing convention: value + (target - value) x clamp(rate x dt, 0, 1).
float Eased(float value, float target, float rate) {
    // At rate 5 a frame closes 5/60 of the gap, so a height of 2 heading for 1 becomes 1.9167. The
    // clamp stops a step from passing the target when rate x dt exceeds 1.
    return value + (target - value) * platform::Mathf::Clamp01(rate * Dt);
}

class PlayerControllerTest : public test_support::PlayerRigFixture {};

// --- Walking --------------------------------------------------------------------------------

struct WalkCase {
    const char* name;
    float x, y;         ///< stick input
    Vector3 direction;  ///< expected unit direction of travel
    float distance;     ///< expected metres in one second
};

TEST_F(PlayerControllerTest, WalkingOneSecondCoversTheWalkingSpeedAndDiagonalsAreNotNormalised) {
    const float s = 3.0f;
    // Each axis is scaled by the speed on its own, so input (1, 1) gives 3 m/s sideways and 3 m/s
    // forward, a path of about 4.24 m rather than 3 m.
    const std::vector<WalkCase> cases = {
        {"forward", 0, 1, {0, 0, 1}, s},
        {"backward", 0, -1, {0, 0, -1}, s},
        {"right", 1, 0, {1, 0, 0}, s},
        {"forward and right", 1, 1, Vector3{1, 0, 1}.normalized(), s * std::sqrt(2.0f)},
    };
    for (const WalkCase& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        Load();
        Settle();
        Vector3 start = body().position();
        pad.Move(c.x, c.y);
        Frames(60);
        Vector3 travelled = body().position() - start;
        // Height changes are not part of the walk and would lengthen the measured path.
        travelled.y = 0;
        EXPECT_NEAR(travelled.magnitude(), c.distance, 0.02f);
        // The dot product of two unit vectors is 1 when they point the same way, so this catches a
        // swapped or reversed axis that the distance check would let through.
        EXPECT_NEAR(Vector3::Dot(travelled.normalized(), c.direction), 1.0f, 1e-4f);
        EXPECT_TRUE(player().Moving);
    }
}

TEST_F(PlayerControllerTest, MovementValuesAreTheSpeedTimesTheInput) {
    Load();
    Settle();
    // At the walking speed of 3, stick values of 0.5 and -0.25 give 1.5 and -0.75. The sign is
    // kept and partial deflection gives partial speed.
    pad.Move(0.5f, -0.25f);
    Frames(1);
    EXPECT_FLOAT_EQ(player().horizontal, 1.5f);
    EXPECT_FLOAT_EQ(player().vertical, -0.75f);
    pad.Move(0, 0);
    Frames(1);
    EXPECT_FALSE(player().Moving);
}

// --- Running --------------------------------------------------------------------------------

TEST_F(PlayerControllerTest, ARunStartsAtWalkingSpeedAndEasesTowardTheRunningSpeed) {
    // Through the physical key and through the on-screen button named after the key code.
    for (bool button : {false, true}) {
        SCOPED_TRACE(button ? "on-screen button LeftShift" : "key LeftShift");
        Fresh();
        Load();
        Settle();
        ASSERT_FLOAT_EQ(player().runningValue(), 3.0f) << "not running: the running value follows the walking value";
        pad.Move(0, 1);
        if (button)
            pad.buttons["LeftShift"] = true;
        else
            pad.Hold(KeyCode::LeftShift);
        float expectedSpeed = 3.0f;
        for (int frame = 0; frame < 90; ++frame) {
            Frames(1);
            ASSERT_TRUE(player().isRunning);
            ASSERT_NEAR(player().vertical, expectedSpeed, 1e-4f) << "frame " << frame;
            // Updated between the two checks because a frame moves with the running value left by
            // the frame before and eases it afterwards. Frame 0 moves at 3.0 and leaves 3.0333,
            // which is the speed of frame 1.
            expectedSpeed = Eased(expectedSpeed, 4.0f, 2.0f);
            ASSERT_NEAR(player().runningValue(), expectedSpeed, 1e-4f);
        }
        // After 90 frames at rate 2 the speed is about 3.95: close to 4, but still approaching it.
        EXPECT_GT(player().vertical, 3.8f);
        pad.Clear();
        Frames(1);
        EXPECT_FALSE(player().isRunning);
        // The end of a run is not eased: one frame after release the running value equals the
        // walking value again.
        EXPECT_FLOAT_EQ(player().runningValue(), player().WalkingValue);
    }
}

TEST_F(PlayerControllerTest, RunningIsBlockedWhileCrouchedOrWhenNotAllowed) {
    Load();
    Settle();
    pad.Move(0, 1);
    pad.Hold(KeyCode::LeftShift);
    pad.Hold(KeyCode::LeftControl);
    // The second frame starts with the crouch already in force, so the result doesn't depend on
    // whether the run or the crouch step comes first within a frame.
    Frames(2);
    EXPECT_FALSE(player().isRunning) << "crouched";
    pad.Release(KeyCode::LeftControl);
    player().CanRunning = false;
    player().currentStamina = 0;  // keeps the stamina step from allowing it again
    Frames(1);
    EXPECT_FALSE(player().isRunning) << "CanRunning off";
}

// --- Field of view --------------------------------------------------------------------------

TEST_F(PlayerControllerTest, TheFieldOfViewWidensOnlyWhileRunningAndMoving) {
    struct Case {
        const char* name;
        bool run, move;
        float target;
    };
    for (const Case& c : {Case{"running and moving", true, true, 65.0f},
                          Case{"running on the spot", true, false, 60.0f}, Case{"walking", false, true, 60.0f}}) {
        SCOPED_TRACE(c.name);
        Fresh();
        Load();
        Settle();
        if (c.run) pad.Hold(KeyCode::LeftShift);
        if (c.move) pad.Move(0, 1);
        float fov = 60.0f;
        for (int i = 0; i < 30; ++i) {
            Frames(1);
            // At rate 4 a frame closes 1/15 of the gap, so the running case goes from 60 to 60.333
            // in its first frame. With a target of 60 the value has to stay still.
            fov = Eased(fov, c.target, 4.0f);
            ASSERT_NEAR(camera().fieldOfView, fov, 1e-3f);
        }
        pad.Clear();
        Frames(1);
        // The return starts from the width reached, not from the full 65: about 64.4 after 30
        // frames, then about 64.1 one frame after release.
        EXPECT_NEAR(camera().fieldOfView, Eased(fov, 60.0f, 4.0f), 1e-3f) << "eases back to the resting view";
    }
}

// --- Jumping and gravity --------------------------------------------------------------------

TEST_F(PlayerControllerTest, AHeldJumpJumpsAgainAtEveryLanding) {
    Load();
    Settle(30);
    const float ground = body().position().y;
    pad.Hold(KeyCode::Space);
    // The 180 frames last 3 s, room for five jumps of 0.6 s. The lower bound of four allows for
    // frames spent on landing.
    int takeOffs = 0;
    float highest = ground;
    for (int i = 0; i < 180; ++i) {
        Frames(1);
        // Counts the frames that end at exactly the take-off speed. Gravity removes 20/60 = 0.333
        // per airborne frame, so the rest of the same jump isn't counted again.
        if (player().moveDirection.y == 6.0f) ++takeOffs;
        highest = std::max(highest, body().position().y);
    }
    // 6 up against 20 down: 0.6 s in the air and 0.9 m high per jump.
    EXPECT_GE(takeOffs, 4);
    EXPECT_LE(takeOffs, 5);
    // The ideal peak is 6 x 6 / (2 x 20) = 0.9 m. Moving in whole frames shifts it by about 0.05
    // m, which the tolerance has to cover.
    EXPECT_NEAR(highest - ground, 0.9f, 0.06f);
}

TEST_F(PlayerControllerTest, TheVerticalSpeedIsKeptOnTheGroundAndCarriedOffAnEdge) {
    RigOptions o;
    o.floor = false;
    // The ledge's top is at y = 0 and its edge at z = 2; the lower box's top is at y = -10. Box
    // text starts with a comma, so the pieces can be joined directly after the rig's own objects.
    o.objects = Box("Ledge", "[0, -0.5, 0]", "[4, 1, 4]") + Box("Below", "[0, -10.5, 0]", "[60, 1, 60]");
    o.position = "[0, 2.08, 0]";  // a 2 m drop onto the ledge
    Load(o);
    // A 2 m fall at 20 m/s² takes about 0.45 s and ends near 8.9 m/s, so one second is enough to
    // land.
    Frames(60);
    ASSERT_TRUE(controller().isGrounded());
    const float landed = player().moveDirection.y;
    EXPECT_LT(landed, -5.0f) << "the speed of the fall stays after the landing";
    Frames(20);
    EXPECT_FLOAT_EQ(player().moveDirection.y, landed) << "not reset while grounded";

    pad.Move(0, 1);
    while (controller().isGrounded() && body().position().z < 3.0f) Frames(1);
    // The loop stops after the frame whose move lost the ground. Gravity is first added in the
    // next one, taking a single step of 0.333 from the kept landing speed.
    Frames(1);
    EXPECT_NEAR(player().moveDirection.y, landed - 20.0f * Dt, 1e-4f) << "the fall off the edge starts at that speed";
}

TEST_F(PlayerControllerTest, GravityPullsOnlyWhileAirborneAndNotClimbing) {
    RigOptions o;
    // Almost 4 m above standing height, so both frames are airborne. There is no settling here
    // because the very first gravity steps are what is measured: -0.333, then -0.667.
    o.position = "[0, 5, 0]";
    Load(o);
    Frames(1);
    EXPECT_NEAR(player().moveDirection.y, -20.0f * Dt, 1e-5f);
    Frames(1);
    EXPECT_NEAR(player().moveDirection.y, -40.0f * Dt, 1e-5f);
}

// --- Look -----------------------------------------------------------------------------------

TEST_F(PlayerControllerTest, PitchIsClampedToTheLimitWithTheLimitItselfAllowed) {
    struct Case {
        const char* name;
        std::vector<float> mouseY;  ///< one value per frame
        float pitch;
    };
    // Pitch gains -2 degrees per mouse unit and is limited to 80 either way. The last case shows
    // that the stored pitch itself is clamped: -45 stops at 80 and 10 brings it back to 60, where
    // an unclamped 90 would give 70.
    const std::vector<Case> cases = {
        {"down a little", {-5}, 10},
        {"up a little", {5}, -10},
        {"exactly the lower limit", {-40}, 80},
        {"exactly the upper limit", {40}, -80},
        {"beyond the limit", {-41}, 80},
        {"pushing on at the limit", {-40, -3}, 80},
        {"back from the limit", {-45, 10}, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        Load();
        Settle();
        for (float y : c.mouseY) {
            pad.Axis(Axis::MouseY, y);
            Frames(1);
        }
        EXPECT_FLOAT_EQ(player().pitch(), c.pitch);
        // This field holds the last frame's negated input, without the look speed, the sum or the
        // clamp.
        EXPECT_FLOAT_EQ(player().Lookvertical, -c.mouseY.back());
        // Pitch goes to the camera holder while yaw turns the body, so the holder's local rotation
        // is a pure turn about x.
        EXPECT_EQ(holder().localRotation(), Quaternion::Euler(c.pitch, 0, 0));
    }
}

TEST_F(PlayerControllerTest, YawTurnsThePlayerAboutItsOwnUpAxis) {
    Load();
    Settle();
    pad.Axis(Axis::MouseX, 10);
    Frames(1);
    EXPECT_FLOAT_EQ(player().Lookhorizontal, 10.0f);
    EXPECT_NEAR(body().eulerAngles().y, 20.0f, 1e-3f) << "10 units x lookSpeed 2";
    // The axis stays set between frames; without this zero the body would turn another 20 degrees
    // in each of the next 30.
    pad.Axis(Axis::MouseX, 0);
    pad.Move(0, 1);
    Frames(30);
    Vector3 heading = body().forward();
    EXPECT_NEAR(heading.x, std::sin(20.0f * platform::Mathf::Deg2Rad), 1e-4f);
    EXPECT_NEAR(player().horizontal, 0.0f, 1e-6f) << "forward is the body's own forward";
}

struct LookCase {
    const char* name;
    bool mobile;
    bool cursorLocked;
    Axis axis;
    bool turns;
};

TEST_F(PlayerControllerTest, LookReadsTouchOnPhonesAndTheMouseOnlyWhileTheCursorIsLocked) {
    const std::vector<LookCase> cases = {
        {"touch play, touch drag", true, false, Axis::TouchX, true},
        {"touch play ignores the mouse", true, false, Axis::MouseX, false},
        {"desktop, locked cursor", false, true, Axis::MouseX, true},
        {"desktop ignores touch", false, true, Axis::TouchX, false},
        {"desktop, free cursor", false, false, Axis::MouseX, false},
    };
    for (const LookCase& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        RigOptions o;
        if (c.mobile) o.manager = R"(, "mobileControl": true)";
        Load(o);
        Settle();
        // Set after settling, so that the case's lock state is in force whatever start-up left
        // behind.
        platform::Cursor::setLockState(c.cursorLocked ? platform::CursorLockMode::Locked
                                                      : platform::CursorLockMode::None);
        pad.Axis(c.axis, 5);
        Frames(1);
        // The turn is 5 units x look speed 2 = 10 degrees when the axis is read, and nothing when
        // it is ignored.
        EXPECT_NEAR(body().eulerAngles().y, c.turns ? 10.0f : 0.0f, 1e-3f);
    }
}

// --- Crouching ------------------------------------------------------------------------------

TEST_F(PlayerControllerTest, HoldingCrouchEasesTheHeightAndSpeedDownAndReleasingEasesThemBack) {
    Load();
    Settle();
    pad.Hold(KeyCode::LeftControl);
    float height = 2.0f, speed = 3.0f;
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        // Height and speed ease at different rates, and the rates differ again on the way back: 5
        // and 6 going down, 6 and 4 going up. The first frame gives 1.9167 and 2.8.
        height = Eased(height, 1.0f, 5.0f);
        speed = Eased(speed, 1.0f, 6.0f);
        ASSERT_TRUE(player().crouched());
        ASSERT_NEAR(controller().height, height, 1e-4f);
        ASSERT_NEAR(player().WalkingValue, speed, 1e-4f);
    }
    pad.Release(KeyCode::LeftControl);
    // Both values continue from where the crouch left them, near 1. The crouched flag drops in the
    // first frame after release, long before the height has recovered.
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        height = Eased(height, 2.0f, 6.0f);
        speed = Eased(speed, 3.0f, 4.0f);
        ASSERT_FALSE(player().crouched());
        ASSERT_NEAR(controller().height, height, 1e-4f);
        ASSERT_NEAR(player().WalkingValue, speed, 1e-4f);
    }
}

TEST_F(PlayerControllerTest, UnderALowCeilingThePlayerStaysCrouchedUntilTheProbeIsClear) {
    RigOptions o;
    // Ceiling underside at 1.6 m: 0.22 m above the crouched camera (0.58 + 0.8), well inside the 0.8 m probe.
    o.objects = Box("Ceiling", "[0, 1.7, 3]", "[4, 0.2, 3]");
    Load(o);
    Settle();
    pad.Hold(KeyCode::LeftControl);
    Frames(60);
    // The ceiling spans z = 1.5 to 4.5, so stopping at 3 leaves the player under its middle.
    pad.Move(0, 1);
    while (body().position().z < 3.0f) Frames(1);
    pad.Move(0, 0);
    pad.Release(KeyCode::LeftControl);
    // Read before another frame runs. While the probe is blocked, neither value may ease in either
    // direction, hence the exact comparisons after 30 frames.
    const float crouchedHeight = controller().height;
    const float crouchedSpeed = player().WalkingValue;
    Frames(30);
    EXPECT_TRUE(player().crouched());
    EXPECT_FLOAT_EQ(controller().height, crouchedHeight);
    EXPECT_FLOAT_EQ(player().WalkingValue, crouchedSpeed);

    pad.Hold(KeyCode::LeftShift);
    pad.Move(0, 1);
    Frames(1);
    EXPECT_FALSE(player().isRunning) << "still crouched: no running";
    EXPECT_NEAR(player().vertical, crouchedSpeed, 1e-5f);

    // Walk out from under it: the probe clears and the player stands.
    pad.Release(KeyCode::LeftShift);
    while (body().position().z < 5.5f) Frames(1);
    // Forward is still held, so the player has walked past the ceiling's end at 4.5. At rate 6 a
    // tenth of the remaining height is regained per frame, and 60 frames bring it well above 1.9.
    Frames(60);
    EXPECT_FALSE(player().crouched());
    EXPECT_GT(controller().height, 1.9f);
}

// --- Movement lock and time scale -----------------------------------------------------------

TEST_F(PlayerControllerTest, WithoutCanMoveOnlyGravityCrouchWallAndStaminaRun) {
    RigOptions o;
    o.position = "[0, 3, 0]";
    // The near face is at z = 1.45 - 0.25 = 1.2, straight ahead of a player who is not allowed to
    // turn or walk.
    o.objects = Box("Wall", "[0, 1.5, 1.45]", "[4, 3, 0.5]");
    Load(o);
    // Lets the first-frame set-up finish before the lock goes on. All the inputs are then held
    // together, so any step that ignores the lock shows up in the checks.
    Frames(1);
    player().canMove = false;
    pad.Move(1, 1);
    pad.Hold(KeyCode::Space);
    pad.Hold(KeyCode::LeftShift);
    pad.Hold(KeyCode::LeftControl);
    pad.Axis(Axis::MouseX, 10);
    pad.Axis(Axis::MouseY, -10);
    const Vector3 start = body().position();
    Frames(60);

    EXPECT_FLOAT_EQ(body().position().x, start.x);
    EXPECT_FLOAT_EQ(body().position().z, start.z);
    EXPECT_LT(body().position().y, start.y - 1.0f) << "gravity still pulls";
    EXPECT_NE(player().moveDirection.y, 6.0f) << "no jump";
    EXPECT_EQ(player().vertical, 0.0f);
    EXPECT_EQ(player().horizontal, 0.0f);
    EXPECT_FALSE(player().Moving);
    EXPECT_EQ(player().pitch(), 0.0f) << "no look";
    EXPECT_NEAR(body().eulerAngles().y, 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(camera().fieldOfView, 60.0f);
    EXPECT_TRUE(player().crouched()) << "crouching still runs";
    EXPECT_LT(controller().height, 1.1f);
    EXPECT_TRUE(player().wallHidden()) << "the wall step still runs";
    // The bar matching the current stamina shows that the step still passes its value on to the
    // HUD.
    EXPECT_FLOAT_EQ(staminaBar().value(), player().currentStamina) << "the stamina step still runs";
}

TEST_F(PlayerControllerTest, AtTimeScaleZeroNothingMovesOrEasesButTheLookApplies) {
    struct Case {
        const char* name;
        bool mobile;
        bool freeCursor;  ///< as the pause panel leaves it on desktop
        bool looks;
    };
    for (const Case& c : {Case{"touch play", true, true, true}, Case{"desktop, cursor locked", false, false, true},
                          Case{"desktop, paused (cursor free)", false, true, false}}) {
        SCOPED_TRACE(c.name);
        Fresh();
        RigOptions o;
        if (c.mobile) o.manager = R"(, "mobileControl": true)";
        Load(o);
        Settle();
        const Vector3 start = body().position();
        const float speed = player().WalkingValue;
        // Easing and movement scale with frame time, so a zero step leaves them where they are.
        // The look is applied per frame without it, so it still accumulates.
        platform::Time::setTimeScale(0.0f);
        // The locked desktop case sets nothing here and relies on the cursor being locked after
        // loading. Touch play has to look around even with a free cursor.
        if (c.freeCursor) platform::Cursor::setLockState(platform::CursorLockMode::None);
        pad.Move(1, 1);
        pad.Hold(KeyCode::LeftShift);
        pad.Hold(KeyCode::LeftControl);
        pad.Hold(KeyCode::Space);
        pad.Axis(c.mobile ? Axis::TouchY : Axis::MouseY, -5);
        Frames(30);
        EXPECT_EQ(body().position(), start);
        EXPECT_FLOAT_EQ(controller().height, 2.0f);
        EXPECT_FLOAT_EQ(player().WalkingValue, speed);
        EXPECT_FLOAT_EQ(camera().fieldOfView, 60.0f);
        EXPECT_FLOAT_EQ(player().currentStamina, 100.0f);
        EXPECT_FLOAT_EQ(player().pitch(), c.looks ? 80.0f : 0.0f) << "30 frames of 10 degrees, clamped";
    }
}

// --- Failures -------------------------------------------------------------------------------

bool AnyLineHas(const std::vector<std::string>& lines, const std::string& text) {
    for (const auto& l : lines)
        if (l.find(text) != std::string::npos) return true;
    return false;
}

TEST_F(PlayerControllerTest, WithoutAManagerTheSetUpAndEveryFrameReportErrors) {
    // Loaded directly because the rig's scene contains a manager in every variant.
    LoadJson(R"({"objects": [
      {"name": "Player", "components": [{"type": "CharacterController"}, {"type": "PlayerController"}],
       "children": [{"name": "Cam", "components": [{"type": "Camera"}]}]}]})");
    Frames(1);
    EXPECT_TRUE(AnyLineHas(errorLines(), "The singleton reference to a Manager does not found!"));
    // Counted after the first frame, so the set-up's own errors stay out of the per-frame count. A
    // second failure within one later frame would push the total past three.
    const size_t afterStart = errorLines().size();
    Frames(3);
    EXPECT_EQ(errorLines().size(), afterStart + 3) << "one null-reference error per frame at the death guard";
    EXPECT_TRUE(AnyLineHas({errorLines().back()}, "Update"));
}

TEST_F(PlayerControllerTest, AMissingCameraHolderFailsAtTheLookAfterTheMove) {
    RigOptions o;
    // The rig already writes this field, so the object holds the key twice and the test relies on
    // the later null taking effect.
    o.player = R"(, "Camera": null)";
    Load(o);
    Settle();
    // Settling has already run frames without the holder, so the check compares with this count
    // and not with zero.
    const size_t before = errorLines().size();
    const Vector3 start = body().position();
    pad.Move(0, 1);
    Frames(1);
    EXPECT_GT(errorLines().size(), before);
    EXPECT_GT(body().position().z, start.z) << "the move ran before the look failed";
}

TEST_F(PlayerControllerTest, TheFirstFrameRecordsSpawnPoseStandingHeightAndFieldOfView) {
    RigOptions o;
    o.position = "[2, 1.08, -3]";
    o.player = R"(, "walkingSpeed": 5, "RuningSpeed": 7)";
    Load(o);
    // Changed between loading and the first frame, because the set-up reads the pose then.
    // Settling first would record the pose before the turn.
    body().setLocalEulerAngles({0, 45, 0});
    camera().fieldOfView = 70.0f;
    Frames(1);
    // The recorded height is still exactly 1.08, so the position is taken before that frame's
    // movement can change it.
    EXPECT_EQ(player().SpawnPosition, Vector3(2, 1.08f, -3));
    EXPECT_NEAR(player().SpawnRotation.y, 45.0f, 1e-3f);
    EXPECT_FLOAT_EQ(player().standingHeight(), 2.0f);
    EXPECT_FLOAT_EQ(player().WalkingValue, 5.0f);
    // The rig assigns neither this reference nor the item holder; both are filled in during set-up
    // from components on the player's own object.
    EXPECT_EQ(player().characterController.Get(), &controller());
    EXPECT_EQ(player().Items.Get(), &hands()) << "the item holder on the player is the fallback";
}

}  // namespace
