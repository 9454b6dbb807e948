/*
 * Checks the tilt that movement gives to an object inside the player rig: forward speed pitches
 * it, sideways speed rolls it, and vertical speed adds pitch while the player may move. The tests
 * load a rig from JSON, drive it with the pad or let it fall, and compare the tilt vector or the
 * object's rotation with values worked out from the speed. The tilt is added to the rest rotation,
 * and the object eases toward the sum.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/player/MovementEffects.h"
#include "game/player/PlayerRigFixture.h"
#include "platform/math/Quaternion.h"

namespace {

using platform::Quaternion;
using platform::Vector3;
using test_support::RigOptions;

constexpr float Whole = 0.25f;  // with RotationSmooth 6 the factor is clamped to 1: the pose reaches its target
// Must match the rotation written in TiltRig, because Target adds the tilt to it.
const Vector3 RestEuler{0, 0, 10};

/// A tilt object inside the player rig (between the player and the camera holder would do as well).
RigOptions TiltRig(const std::string& fields = "") {
    RigOptions o;
    o.rigObjects = R"(, {"name": "Tilt", "layer": 8, "transform": {"rotation": [0, 0, 10]},
      "components": [{"type": "MovementEffects")" +
                   fields + "}]}";
    return o;
}

class MovementEffectsTest : public test_support::PlayerRigFixture {
protected:
    platform::Transform& tilt() { return Find("Player/Tilt").transform(); }
    Quillmoor::MovementEffects& effects() { return *Find("Player/Tilt").GetComponent<Quillmoor::MovementEffects>(); }
    // Adds the angles before building the quaternion; a forward walk on flat ground gives about
    // Euler(0.6, 0, 10).
    Quaternion Target(Vector3 movement) { return Quaternion::Euler(RestEuler + movement); }
};

TEST_F(MovementEffectsTest, ForwardSpeedPitchesAndSidewaysSpeedRolls) {
    struct Case {
        const char* name;
        float x, y;
        Vector3 vector;  ///< 0.2 degrees per unit of speed (walking 3)
    };
    for (const Case& c : {Case{"forward", 0, 1, {0.6f, 0, 0}}, Case{"backward", 0, -1, {-0.6f, 0, 0}},
                          Case{"right", 1, 0, {0, 0, -0.6f}}, Case{"left", -1, 0, {0, 0, 0.6f}}}) {
        SCOPED_TRACE(c.name);
        Fresh();
        Load(TiltRig());
        Settle();
        // Full stick at walking speed 3 gives 3 x 0.2 = 0.6 degrees; forward is positive pitch and
        // right is negative roll.
        pad.Move(c.x, c.y);
        Frames(1, Whole);
        // On flat ground the controller's vertical velocity is only the floor contact's settling.
        const float lift = controller().velocity().y * 0.5f;
        ASSERT_NEAR(lift, 0.0f, 0.01f);
        const Vector3 v = effects().tilt();
        EXPECT_NEAR(v.x, c.vector.x + lift, 1e-4f);
        EXPECT_EQ(v.y, 0.0f);
        EXPECT_NEAR(v.z, c.vector.z, 1e-4f);
        EXPECT_EQ(tilt().localRotation(), Target(v));
    }
}

TEST_F(MovementEffectsTest, TheVerticalSpeedPitchesOnlyWhileThePlayerMayMove) {
    for (bool canMove : {true, false}) {
        SCOPED_TRACE(canMove ? "may move" : "movement locked");
        Fresh();
        // The scene starts with the opposite of the expected value, so the check passes only if
        // the component writes the field itself.
        RigOptions o = TiltRig(R"(, "CanMovementFX": )" + std::string(canMove ? "false" : "true"));
        o.position = "[0, 20, 0]";
        Load(o);
        Frames(1);
        player().canMove = canMove;
        // Half a second of falling takes the speed to about -10, which makes a pitch of about -5
        // degrees. With movement locked the fall goes on but adds no tilt.
        Frames(30);
        const float fall = controller().velocity().y;
        ASSERT_LT(fall, -5.0f);
        EXPECT_EQ(effects().CanMovementFX, canMove) << "the editor value is overwritten every frame";
        EXPECT_NEAR(effects().tilt().x, canMove ? fall * 0.5f : 0.0f, 1e-4f);
    }
}

TEST_F(MovementEffectsTest, ThePlayerIsAlwaysTheOneOnThisObjectOrAParent) {
    // Player is null in the scene, so the component has to find the controller by itself, here on
    // the parent.
    RigOptions o = TiltRig(R"(, "Player": null)");
    Load(o);
    Frames(1);
    EXPECT_EQ(effects().Player.Get(), &player());
}

TEST_F(MovementEffectsTest, WithoutMovementTheTiltReturnsToTheRestRotation) {
    Load(TiltRig());
    Settle();
    tilt().setLocalRotation(Quaternion::Euler(20, 30, 40));
    // Each frame covers 6/60, a tenth, of the way that is left, so ten seconds are far more than
    // enough.
    Frames(600);
    EXPECT_EQ(tilt().localRotation(), Target({}));
}

TEST_F(MovementEffectsTest, AtTimeScaleZeroTheTiltStandsStill) {
    Load(TiltRig());
    Settle();
    tilt().setLocalRotation(Quaternion::Euler(20, 30, 40));
    platform::Time::setTimeScale(0);
    // The stick is pushed as well, so neither the return to rest nor new movement may turn the
    // object while time stands still.
    pad.Move(1, 1);
    Frames(10);
    EXPECT_EQ(tilt().localRotation(), Quaternion::Euler(20, 30, 40));
}

TEST_F(MovementEffectsTest, WithoutAPlayerControllerEveryFrameFailsAndTheRotationStays) {
    RigOptions o;
    o.objects =
        R"(, {"name": "Loose", "transform": {"rotation": [5, 0, 0]}, "components": [{"type": "MovementEffects"}]})";
    // The object stands outside the player rig, so there is no controller on it or above it. Each
    // frame fails before the rotation is written.
    Load(o);
    Frames(3);
    EXPECT_EQ(Find("Loose").transform().localRotation(), Quaternion::Euler(5, 0, 0));
    size_t failures = 0;
    for (const auto& line : errorLines())
        if (line.find("MovementEffects.Update") != std::string::npos) ++failures;
    EXPECT_EQ(failures, 3u);
}

}  // namespace
