/*
 * Tests hands that sway with looking, moving and falling, and ease back to a rest pose taken on
 * the first frame. Look input shifts and turns them within limits, movement tilts them, a falling
 * body lifts them, and crouching adds a roll if that is switched on. The tests run one frame
 * before changing anything, so that the rest pose is the loaded one. The vertical speed comes from
 * a loose controller that the tests move by hand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/player/HandsSmooth.h"
#include "game/player/PlayerRigFixture.h"
#include "platform/math/Quaternion.h"

namespace {

using platform::Axis;
using platform::KeyCode;
using platform::Quaternion;
using platform::Vector3;
using test_support::RigOptions;

constexpr float Whole = 0.25f;  // a frame this long makes every easing factor 1 with the defaults
// Must equal the transform written in HandsObjects, since the checks compare the two.
const Vector3 RestPosition{0.1f, 0.2f, 0.3f};
const Quaternion RestRotation = Quaternion::Euler(0, 10, 0);

/// Hands (rest pose above) reading a loose character controller "Body" that only tests move.
std::string HandsObjects(const std::string& fields = "") {
    // Extra fields are added after the controller reference and must begin with a comma; a
    // repeated field is expected to replace the earlier one.
    return R"(, {"name": "Body", "transform": {"position": [10, 10, 10]}, "components": [{"type": "CharacterController"}]},
      {"name": "Hands", "transform": {"position": [0.1, 0.2, 0.3], "rotation": [0, 10, 0]},
       "components": [{"type": "HandsSmooth", "CharakterC": {"ref": "Body", "component": "CharacterController"})" +
           fields + "}]}";
}

class HandsSmoothTest : public test_support::PlayerRigFixture {
protected:
    void LoadHands(const std::string& fields = "") {
        RigOptions o;
        o.objects = HandsObjects(fields);
        Load(o);
    }
    platform::Transform& hands() { return Find("Hands").transform(); }
    Quillmoor::HandsSmooth& smooth() { return *Find("Hands").GetComponent<Quillmoor::HandsSmooth>(); }
    /// Gives the loose controller a vertical velocity (metres per second) as of the last frame time.
    void Fall(float speed) {
        // The controller's velocity is the distance moved over the frame time, so a speed of -6
        // after a 0.25 second frame is a move of -1.5. At least one frame must have run, or there
        // is no frame time to multiply by.
        Find("Body").GetComponent<platform::CharacterController>()->Move({0, speed * platform::Time::deltaTime(), 0});
    }
};

struct SwayCase {
    const char* name;
    float lookX, lookY, moveX, moveY, fall;
    Vector3 offset;      ///< position target minus rest
    float tiltX, tiltZ;  ///< Euler degrees applied before the rest rotation
};

TEST_F(HandsSmoothTest, EachInputMovesThePoseTargetByItsClampedGain) {
    // Pairs of small and large input show gain and limit. Looking right by 1 shifts x by -0.03,
    // and by 10 it would be -0.3 but stops at -0.04. Roll is -1 per unit down to -5, and pitch is
    // 4 per unit up to 5. The fall lifts by 0.1, beyond the 0.04 that limits looking.
    const std::vector<SwayCase> cases = {
        {"no input", 0, 0, 0, 0, 0, {0, 0, 0}, 0, 0},
        {"look right", 1, 0, 0, 0, 0, {-0.03f, 0, 0}, 0, -1},
        {"look far right: sway and roll clamped", 10, 0, 0, 0, 0, {-0.04f, 0, 0}, 0, -5},
        {"look up: the pitch gain is RotationSmooth", 0, 1, 0, 0, 0, {0, -0.03f, 0}, 4, 0},
        {"look far up", 0, 10, 0, 0, 0, {0, -0.04f, 0}, 5, 0},
        {"falling lifts past the sway limit", 0, 0, 0, 0, -6, {0, 0.1f, 0}, 0, 0},
        {"forward tilts", 0, 0, 0, 1, 0, {0, 0, 0}, 0.4f, 0},
        {"backward adds no tilt", 0, 0, 0, -1, 0, {0, 0, 0}, 0, 0},
        {"strafing rolls", 0, 0, 1, 0, 0, {0, 0, 0}, 0, -1},
    };
    for (const SwayCase& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        LoadHands();
        // Captures the rest pose before any input arrives, and sets the frame time that Fall uses.
        Frames(1, Whole);
        pad.Axis(Axis::MouseX, c.lookX);
        pad.Axis(Axis::MouseY, c.lookY);
        pad.Move(c.moveX, c.moveY);
        if (c.fall != 0) Fall(c.fall);
        // Every easing factor is 1 on this frame, so the hands land on their target in a single
        // step.
        Frames(1, Whole);
        const Vector3 p = hands().localPosition();
        EXPECT_NEAR(p.x, RestPosition.x + c.offset.x, 1e-5f);
        EXPECT_NEAR(p.y, RestPosition.y + c.offset.y, 1e-5f);
        EXPECT_NEAR(p.z, RestPosition.z, 1e-5f);
        // The tilt multiplies from the left. Rotations do not commute, so swapping it with the 10
        // degree rest turn would give another result.
        EXPECT_EQ(hands().localRotation(), Quaternion::Euler(c.tiltX, 0, c.tiltZ) * RestRotation);
    }
}

TEST_F(HandsSmoothTest, WithoutInputTheHandsSettleBackToTheRestPose) {
    LoadHands();
    Frames(1);
    // Moved only after the first frame; moved earlier, this pose would itself have been captured
    // as the rest pose.
    hands().setLocalPosition({1, -1, 2});
    hands().setLocalRotation(Quaternion::Euler(30, -20, 10));
    Frames(600);
    EXPECT_EQ(hands().localPosition(), RestPosition);
    EXPECT_EQ(hands().localRotation(), RestRotation);
    EXPECT_EQ(smooth().restPosition(), RestPosition) << "captured once, on the first frame";
}

TEST_F(HandsSmoothTest, TheCrouchRollEasesInOnlyWhenEnabledAndBackWhenReleased) {
    for (bool enabled : {true, false}) {
        SCOPED_TRACE(enabled ? "enabled" : "disabled");
        Fresh();
        LoadHands(enabled ? R"(, "EnabledCroughRotation": true)" : "");
        Frames(1);
        pad.Hold(KeyCode::LeftControl);
        float roll = 0;
        for (int i = 0; i < 20; ++i) {
            Frames(1);
            // Repeats the easing step by step: 0 goes to 4.5, then 7.875, and reaches about 17.94
            // of 18 after twenty frames. When disabled, the expected roll stays 0.
            if (enabled) roll += (18.0f - roll) * 0.25f;  // factor 15 x 1/60
            ASSERT_NEAR(smooth().crouchRoll(), roll, 1e-4f);
        }
        pad.Release(KeyCode::LeftControl);
        Frames(1);
        // Release eases toward 0 at the same factor, so three quarters remain after one frame,
        // about 13.46.
        EXPECT_NEAR(smooth().crouchRoll(), roll * 0.75f, 1e-4f);
    }
}

TEST_F(HandsSmoothTest, AtTimeScaleZeroTheHandsDoNotMove) {
    LoadHands();
    Frames(1);
    // Puts the hands away from rest, so both the easing back and the input below would show if
    // time were running.
    hands().setLocalPosition({1, 1, 1});
    platform::Time::setTimeScale(0);
    pad.Axis(Axis::MouseX, 10);
    pad.Move(1, 1);
    Frames(10);
    EXPECT_EQ(hands().localPosition(), Vector3(1, 1, 1));
    EXPECT_EQ(hands().localRotation(), RestRotation);
}

TEST_F(HandsSmoothTest, AMissingControllerOrManagerFailsEveryFrameAndLeavesThePose) {
    struct Case {
        const char* name;
        bool manager;
        std::string error;
    };
    for (const Case& c : {Case{"no controller", true, "CharacterController"}, Case{"no manager", false, "Manager"}}) {
        SCOPED_TRACE(c.name);
        Fresh();
        if (c.manager) {
            // The null takes the place of the controller reference written earlier in the same
            // object, while the rig still supplies a Manager.
            LoadHands(R"(, "CharakterC": null)");
        } else {
            // This scene is loaded without the rig, so it has a controller but no Manager. It sets
            // no rotation, which is why only the position is compared below.
            LoadJson(R"({"objects": [{"name": "Body", "components": [{"type": "CharacterController"}]},
              {"name": "Hands", "transform": {"position": [0.1, 0.2, 0.3]},
               "components": [{"type": "HandsSmooth", "CharakterC": {"ref": "Body", "component": "CharacterController"}}]}]})");
        }
        Frames(3);
        EXPECT_EQ(hands().localPosition(), RestPosition);
        size_t failures = 0;
        for (const auto& line : errorLines())
            if (line.find("HandsSmooth") != std::string::npos) ++failures;
        // At least one failure for each of the three frames; a further line from creation would be
        // accepted.
        EXPECT_GE(failures, 3u) << "every frame";
        bool named = false;
        for (const auto& line : errorLines())
            if (line.find(c.error) != std::string::npos) named = true;
        // One of the lines must also name what is absent, so that a failure for some other reason
        // does not pass.
        EXPECT_TRUE(named);
    }
}

}  // namespace
