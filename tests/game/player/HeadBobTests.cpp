/*
 * Checks how the head bob moves a camera that hangs on a body pushed at a fixed velocity. The
 * tests build the scene as JSON, step it with Frames and compare the camera's pose with values
 * worked out here, for the bob from the game clock. They go from the bob itself, through the
 * easing back to rest when it is switched off or movement is locked, to a paused clock and an
 * object without a controller. Loops over cases call Fresh before each Load.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/player/HeadBob.h"
#include "game/player/PlayerRigFixture.h"
#include "platform/math/Quaternion.h"

namespace {

using platform::Quaternion;
using platform::Vector3;
using test_support::RigOptions;

// The product is 44.7 x 0.25 = 11.2, so one frame carries the offset the whole way. The frame
// length still matters for the ease back, which then covers a quarter.
constexpr float Whole = 0.25f;  // t = clamp(44.7 x dt) = 1

/// A body pushed at a chosen velocity ("Bob") carrying a camera with the head bob.
RigOptions BobRig(const std::string& velocity, bool grounded = true, const std::string& fields = "",
                  const std::string& pose = "") {
    // The arguments are pasted into the JSON as they are: fields must begin with a comma because
    // it follows the type, and pose must end with one because the components key follows it. At y
    // 1.08 the body stands on the floor, at 30 it hangs in the air.
    RigOptions o;
    o.objects = R"(, {"name": "Bob", "transform": {"position": [20, )" + std::string(grounded ? "1.08" : "30") +
                R"(, 20]}, "components": [{"type": "CharacterController"}, {"type": "Pusher", "velocity": )" +
                velocity + R"(}], "children": [{"name": "Cam", )" + pose + R"( "components": [{"type": "HeadBob")" +
                fields + "}]}]}";
    return o;
}

class HeadBobTest : public test_support::PlayerRigFixture {
public:  // the table of cases below reaches them from lambdas
    using PlayerRigFixture::player;
    platform::Transform& cam() { return Find("Bob/Cam").transform(); }
    Quillmoor::HeadBob& headBob() { return *Find("Bob/Cam").GetComponent<Quillmoor::HeadBob>(); }
    platform::CharacterController& bob() { return *Find("Bob").GetComponent<platform::CharacterController>(); }
    // Reads the clock as it stands, so call it after the frame under test and before the next one.
    // The sideways swing runs at half the rate of the vertical one and reaches 1.6 x 0.00484 =
    // 0.0077, the vertical one 0.0068.
    Vector3 Offset() const {
        const float time = platform::Time::time();
        const float a = 0.00484f;
        return {1.6f * a * std::cos(time * 16.0f * 0.5f), 1.4f * a * std::sin(time * 16.0f), 0};
    }
};

TEST_F(HeadBobTest, TheCameraBobsFromTheThresholdOnAndOnlyOnTheGround) {
    struct Case {
        const char* name;
        std::string velocity;
        bool grounded;
        bool bobs;
    };
    const std::vector<Case> cases = {
        {"below the threshold", "[2.5, -0.2, 0]", true, false},
        {"exactly the threshold", "[3, -0.2, 0]", true, true},
        {"above it", "[0, -0.2, 4]", true, true},
        {"above it in the air", "[4, 0, 0]", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        Load(BobRig(c.velocity, c.grounded));
        Frames(1, Whole);
        ASSERT_EQ(bob().isGrounded(), c.grounded);
        const Vector3 v = bob().velocity();
        // Rounding could leave the speed a hair off 3, and the case would then no longer tell "at
        // least" from "more than".
        if (std::string(c.name) == "exactly the threshold") {
            ASSERT_EQ(std::sqrt(v.x * v.x + v.z * v.z), 3.0f);
        }
        const Vector3 m = c.bobs ? Offset() : Vector3{};
        // The offset lands at once, then the position eases back toward rest by dt.
        EXPECT_EQ(cam().localPosition(), m * (1 - Whole));
        // The tilt takes the same ease as the position: three times the offset, of which 0.75 is
        // left after a frame of length Whole.
        const Vector3 tilt = Vector3{-m.x, -m.y, m.x} * 3.0f * (m == Vector3{} ? 0.0f : 1 - Whole);
        EXPECT_EQ(headBob().targetRotation(), tilt);
    }
}

TEST_F(HeadBobTest, SwitchedOffLockedOrWithoutControllerTheCameraEasesBackAndKeepsItsRotation) {
    struct Case {
        const char* name;
        // A lambda without captures turns into a plain function pointer, so the fixture has to
        // come in as an argument.
        void (*apply)(HeadBobTest&);
    };
    const std::vector<Case> cases = {
        {"switched off", [](HeadBobTest& t) { t.headBob().Enabled = false; }},
        {"movement locked", [](HeadBobTest& t) { t.player().canMove = false; }},
        {"controller disabled", [](HeadBobTest& t) { t.bob().enabled = false; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        Load(BobRig("[4, -0.2, 0]", true, "", R"("transform": {"position": [0, 0.5, 0]},)"));
        Frames(1);
        c.apply(*this);
        // Displaces and rolls the camera by hand after the change, so that the next frame shows
        // the easing alone: 0.2 x 59/60 = 0.1967 sideways, while y already rests at 0.5.
        cam().setLocalPosition({0.2f, 0.5f, 0});
        cam().setLocalRotation(Quaternion::Euler(0, 0, 7));
        Frames(1);
        EXPECT_EQ(cam().localPosition(), Vector3(0.2f * (1 - 1 / 60.0f), 0.5f, 0));
        EXPECT_EQ(cam().localRotation(), Quaternion::Euler(0, 0, 7));
        // Each frame leaves 59/60 of the distance, and after 900 of them less than a millionth of
        // it remains.
        Frames(900);
        EXPECT_NEAR(cam().localPosition().x, 0.0f, 1e-4f);
    }
}

TEST_F(HeadBobTest, TheTargetRotationStartsAtZeroAndEasesBackOnlyAwayFromRest) {
    Load(BobRig("[0, 0, 0]", true, "", R"("transform": {"position": [0, 0.5, 0], "rotation": [0, 30, 0]},)"));
    Frames(1);
    EXPECT_EQ(headBob().targetRotation(), Vector3()) << "at rest: not eased";
    EXPECT_EQ(cam().localRotation(), Quaternion::Lerp(Quaternion::Euler(0, 30, 0), Quaternion::identity(), 10 / 60.0f))
        << "the camera first turns toward zero angles";
    // Moving the camera 0.1 off its rest height is what lets the target ease toward the starting
    // angles: a sixtieth of 30 degrees is 0.5.
    cam().setLocalPosition({0, 0.6f, 0});
    Frames(1);
    EXPECT_NEAR(headBob().targetRotation().y, 30.0f / 60.0f, 1e-4f);
}

TEST_F(HeadBobTest, AtTimeScaleZeroTheCameraStandsStill) {
    Load(BobRig("[4, -0.2, 0]"));
    Frames(5);
    const Vector3 pose = cam().localPosition();
    const Quaternion turn = cam().localRotation();
    platform::Time::setTimeScale(0);
    Frames(10);
    EXPECT_EQ(cam().localPosition(), pose);
    EXPECT_EQ(cam().localRotation(), turn);
}

TEST_F(HeadBobTest, WithoutAControllerOnlyTheFramesThatNeedItFail) {
    for (bool enabled : {true, false}) {
        SCOPED_TRACE(enabled ? "enabled" : "switched off");
        Fresh();
        RigOptions o;
        o.objects =
            R"(, {"name": "Loose", "transform": {"position": [0, 0.5, 0]}, "components": [{"type": "HeadBob", "Enabled": )" +
            std::string(enabled ? "true" : "false") + "}]}";
        Load(o);
        // The shift comes after Load, yet the switched-off case eases back from it, so the rest
        // position was taken before this line.
        Find("Loose").transform().setLocalPosition({0.3f, 0.5f, 0});
        Frames(3);
        size_t failures = 0;
        for (const auto& line : errorLines())
            if (line.find("HeadBob") != std::string::npos) ++failures;
        // One error line for each frame that needs the missing controller; switched off, the
        // component eases back without asking for it.
        EXPECT_EQ(failures, enabled ? 3u : 0u);
        if (enabled) {
            EXPECT_EQ(Find("Loose").transform().localPosition(), Vector3(0.3f, 0.5f, 0)) << "nothing moves";
        } else {
            EXPECT_LT(Find("Loose").transform().localPosition().x, 0.3f) << "eases back";
        }
    }
}

}  // namespace
