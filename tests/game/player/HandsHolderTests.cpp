/*
 * Tests the bobbing of hands carried by a moving body. Above a threshold speed the hands follow a
 * wave offset, halved and without tilt in the air, and away from rest they ease back to the pose
 * they started with. Pressing and releasing the run key changes the wave's size. The cases push a
 * separate body, "Bob", at a set velocity and run a frame long enough for easing to finish at
 * once, so results can be compared with the wave formula directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/player/HandsHolder.h"
#include "game/player/PlayerRigFixture.h"
#include "platform/math/Quaternion.h"

namespace {

using platform::KeyCode;
using platform::Quaternion;
using platform::Vector3;
using test_support::RigOptions;

// The position follows at a rate of 24.2, and 24.2 x 0.25 = 6.05 is clamped to 1.
constexpr float Whole = 0.25f;  // t = clamp(Smooth x dt) = 1 and the position reaches its target

/// A body pushed at a chosen velocity ("Bob", on the floor or high in the air) carrying the hands.
RigOptions BobRig(const std::string& velocity, bool grounded = true, const std::string& hands = "",
                  const std::string& handsPose = "") {
    // The two text pieces join differently: hands follows the type field and must begin with a
    // comma, while handsPose comes before the components and must end with one.
    RigOptions o;
    o.objects = R"(, {"name": "Bob", "transform": {"position": [20, )" + std::string(grounded ? "1.08" : "30") +
                R"(, 20]}, "components": [{"type": "CharacterController"}, {"type": "Pusher", "velocity": )" +
                velocity + R"(}], "children": [{"name": "Hands", )" + handsPose +
                R"( "components": [{"type": "HandsHolder")" + hands + "}]}]}";
    return o;
}

class HandsHolderTest : public test_support::PlayerRigFixture {
public:  // the table of cases below reaches them from lambdas
    platform::Transform& hands() { return Find("Bob/Hands").transform(); }
    Quillmoor::HandsHolder& holder() { return *Find("Bob/Hands").GetComponent<Quillmoor::HandsHolder>(); }
    platform::CharacterController& bob() { return *Find("Bob").GetComponent<platform::CharacterController>(); }
    /// This frame's bob offset with t = 1.
    using PlayerRigFixture::player;
    // Uses the time of the latest frame, so call it after Frames and before the next one. Sideways
    // the wave runs at half the vertical rate, 6.5 against 13 radians a second. For an amount of
    // 0.005 the peaks are 0.0065 across and 0.01 up.
    Vector3 Offset(float amount) const {
        const float time = platform::Time::time();
        return {1.3f * amount * std::cos(time * 13.0f * 0.5f), 2.0f * amount * std::sin(time * 13.0f), 0};
    }
};

TEST_F(HandsHolderTest, TheHandsBobOnlyAboveTheThresholdWithHalfTheOffsetAndNoTiltInTheAir) {
    struct Case {
        const char* name;
        std::string velocity;
        bool grounded;
        float share;  ///< of the offset
        bool tilt;
    };
    const std::vector<Case> cases = {
        {"still", "[0, -0.2, 0]", true, 0, false},
        {"exactly the threshold", "[1.5, -0.2, 0]", true, 0, false},
        {"above it on the ground", "[2, -0.2, 0]", true, 1, true},
        {"above it sideways", "[0, -0.2, -2]", true, 1, true},
        {"above it in the air", "[2, 0, 0]", false, 0.5f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        Load(BobRig(c.velocity, c.grounded));
        Frames(1, Whole);
        // The push of -0.2 holds a body against the floor; this makes sure the case really tests
        // the state it names.
        ASSERT_EQ(bob().isGrounded(), c.grounded);
        const Vector3 v = bob().velocity();
        // The boundary case is only worth something if the measured speed is exactly 1.5. The
        // hands must then stay still, so the comparison is strictly greater.
        if (std::string(c.name) == "exactly the threshold") {
            ASSERT_EQ(std::sqrt(v.x * v.x + v.z * v.z), 1.5f);
        }
        const Vector3 m = Offset(0.005f) * c.share;
        // At rest at the local origin the targets are not eased back: they hold just this frame's offset.
        EXPECT_EQ(holder().targetPosition(), m);
        EXPECT_EQ(hands().localPosition(), m);
        // The roll target is 60 times the sideways offset, at most 60 x 0.0065 = 0.39.
        EXPECT_NEAR(holder().targetRotation().z, c.tilt ? 60.0f * m.x : 0.0f, 1e-5f);
        EXPECT_EQ(holder().targetRotation().x, 0.0f);
    }
}

TEST_F(HandsHolderTest, TheThresholdIsOneAndAHalfTimesTheOwnersCrouchingSpeed) {
    Load(BobRig("[0, 0, 0]"));
    Frames(1);
    // Without a PlayerController the threshold is the same as for a crouching speed of 1.
    EXPECT_FLOAT_EQ(holder().toggleSpeed(), 1.5f) << "no PlayerController on the body";
    Fresh();
    RigOptions o;
    // A crouching speed of 2 gives 1.5 x 2 = 3. The hands go under the player this time, so that a
    // PlayerController is found.
    o.player = R"(, "CroughSpeed": 2)";
    o.rigObjects = R"(, {"name": "Hands", "layer": 8, "components": [{"type": "HandsHolder"}]})";
    Load(o);
    Frames(1);
    EXPECT_FLOAT_EQ(Find("Player/Hands").GetComponent<Quillmoor::HandsHolder>()->toggleSpeed(), 3.0f);
}

TEST_F(HandsHolderTest, TheRunBindingRaisesTheAmplitudeAndItsReleaseDividesIt) {
    Load(BobRig("[0, 0, 0]"));
    Frames(1);
    EXPECT_FLOAT_EQ(holder().amountValue(), 0.005f);
    pad.Hold(KeyCode::LeftShift);
    Frames(1);
    EXPECT_FLOAT_EQ(holder().amountValue(), 0.007f);
    Frames(5);
    EXPECT_FLOAT_EQ(holder().amountValue(), 0.007f) << "held: no new press";
    pad.Release(KeyCode::LeftShift);
    Frames(1);
    // The release value is the starting amount divided by 1.4: 0.005 / 1.4 = 0.0035714. Dividing
    // the raised 0.007 would have given 0.005 again.
    EXPECT_NEAR(holder().amountValue(), 0.0035714f, 1e-7f) << "divided, not back to Amount";
    // A press while switched off is not seen.
    holder().Enabled = false;
    pad.Hold(KeyCode::LeftShift);
    Frames(1);
    holder().Enabled = true;
    // The key is still down when the component comes back, but the press itself happened a frame
    // earlier, so the amount does not rise.
    Frames(1);
    EXPECT_NEAR(holder().amountValue(), 0.0035714f, 1e-7f);
}

TEST_F(HandsHolderTest, NothingChangesWhileSwitchedOffLockedOrWithTheControllerDisabled) {
    struct Case {
        const char* name;
        void (*apply)(HandsHolderTest&);
    };
    const std::vector<Case> cases = {
        {"switched off", [](HandsHolderTest& t) { t.holder().Enabled = false; }},
        {"movement locked", [](HandsHolderTest& t) { t.player().canMove = false; }},
        {"controller disabled", [](HandsHolderTest& t) { t.bob().enabled = false; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        // A speed of 3 is above the threshold and the pose is away from the origin, so any update
        // that still ran would move the hands.
        Load(BobRig("[3, -0.2, 0]", true, "", R"("transform": {"position": [0.1, 0.2, 0.3]},)"));
        Frames(1);
        // The movement lock is set on the player, yet it must also stop hands carried by Bob.
        c.apply(*this);
        // Taken after one normal frame, so the comparison is with a pose already in motion and not
        // with the loaded one.
        const Vector3 pose = hands().localPosition();
        const Quaternion turn = hands().localRotation();
        const Vector3 target = holder().targetPosition();
        pad.Hold(KeyCode::LeftShift);
        Frames(10);
        EXPECT_EQ(hands().localPosition(), pose);
        EXPECT_EQ(hands().localRotation(), turn);
        EXPECT_EQ(holder().targetPosition(), target);
        EXPECT_FLOAT_EQ(holder().amountValue(), 0.005f) << "the run press went unseen";
    }
}

TEST_F(HandsHolderTest, TargetsStartAtZeroSoTheHandsFirstHeadForTheOriginThenComeBack) {
    Load(BobRig("[0, 0, 0]", true, "", R"("transform": {"position": [0.1, 0.2, 0.3], "rotation": [-10, 0, 0]},)"));
    Frames(1);
    // Frame 1 is at rest: no easing back; the position heads for the zero target at 24.2 / 60.
    const float k = 24.2f / 60.0f;
    EXPECT_EQ(holder().targetPosition(), Vector3());
    // One step covers about 0.403 of the way to zero, so x goes from 0.1 to about 0.0597.
    EXPECT_EQ(hands().localPosition(), Vector3(0.1f, 0.2f, 0.3f) * (1 - k));
    Frames(1);
    // Away from rest: the targets ease toward the rest pose at rate 1, angles as plain numbers.
    EXPECT_EQ(holder().targetPosition(), Vector3(0.1f, 0.2f, 0.3f) / 60.0f);
    // One step of 1/60 toward 350 gives about 5.83. Easing toward -10 would have given a small
    // negative number.
    EXPECT_NEAR(holder().targetRotation().x, 350.0f / 60.0f, 1e-3f) << "-10 is held as 350: no wrap";
    // Ten seconds at rate 1 leave about 0.00004 of the distance, or 0.015 of the 350, well inside
    // the tolerance.
    Frames(600);
    EXPECT_NEAR(hands().localPosition().y, 0.2f, 1e-3f);
    EXPECT_NEAR(holder().targetRotation().x, 350.0f, 0.5f);
}

TEST_F(HandsHolderTest, AtTimeScaleZeroNothingMoves) {
    Load(BobRig("[3, -0.2, 0]", true, "", R"("transform": {"position": [0.1, 0.2, 0.3]},)"));
    // Lets the hands get moving first, so that a pose that stays put afterwards is due to the time
    // scale.
    Frames(5);
    const Vector3 pose = hands().localPosition();
    platform::Time::setTimeScale(0);
    Frames(10);
    EXPECT_EQ(hands().localPosition(), pose);
}

TEST_F(HandsHolderTest, WithoutAControllerCreationAndEveryFrameFail) {
    RigOptions o;
    // This object has no parent, so there is no body above it to supply a character controller.
    o.objects =
        R"(, {"name": "Loose", "transform": {"position": [0.1, 0.2, 0.3]}, "components": [{"type": "HandsHolder"}]})";
    Load(o);
    Frames(3);
    auto& loose = *Find("Loose").GetComponent<Quillmoor::HandsHolder>();
    EXPECT_FLOAT_EQ(loose.toggleSpeed(), 1.5f);
    // The threshold is already 1.5 while the amount is still 0, so the amount is only set after
    // the controller has been found.
    EXPECT_FLOAT_EQ(loose.amountValue(), 0.0f) << "creation stopped at the controller";
    EXPECT_EQ(Find("Loose").transform().localPosition(), Vector3(0.1f, 0.2f, 0.3f));
    size_t failures = 0;
    // Counts only the lines that name this component, so errors from other parts of the rig do not
    // matter.
    for (const auto& line : errorLines())
        if (line.find("HandsHolder") != std::string::npos) ++failures;
    EXPECT_EQ(failures, 4u) << "at creation and in each of three frames";
}

}  // namespace
