/*
 * Plays the movement level headless and checks where the player ends up. The two plain tests give
 * HeadlessRun a script of timed inputs and read the watched values back as JSON, one object per
 * frame. The fixture tests attach a pad and step the engine themselves, so they can place the
 * player, look and press keys between frames.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/HeadlessRun.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerRigFixture.h"
#include "platform/core/Transform.h"
#include "platform/physics/CharacterController.h"
#include "support/TempJsonFile.h"
#include "support/WatchLines.h"

namespace {

using platform::Axis;
using platform::KeyCode;
using platform::Vector3;
using quillmoor_app::HeadlessRun;
using quillmoor_app::RunOptions;

std::string Content(const std::string& path) { return test_support::SourceDir() + "/content/" + path; }

TEST(MovementSceneTests, WalkingScriptsCoverTheWalkingSpeedInOneSecond) {
    struct Case {
        const char* script;
        float distance;
    };
    // The keyboard's "Vertical" axis ramps up at 3 units per second: the first third of a
    // second averages half speed, so W held for 60 frames covers 3 - 0.5 metres.
    for (const Case& c : {Case{"input/walk-forward.json", 2.525f}, Case{"input/walk-forward-stick.json", 3.0f}}) {
        SCOPED_TRACE(c.script);
        RunOptions o;
        o.scene = Content("scenes/movement.json");
        o.frames = 60;
        o.inputPath = Content(c.script);
        o.watches = {"Player.transform.position", "Player/PlayerController.currentStamina"};
        HeadlessRun run(o);
        std::ostringstream out;
        run.RunAll(out);
        // The last opening brace starts the last frame's object. This holds as long as no watched
        // value is itself an object, since its brace would be found instead.
        auto last = nlohmann::json::parse(out.str().substr(out.str().rfind('{')));
        EXPECT_NEAR(last["Player.transform.position"][2].get<double>(), c.distance, 0.01);
        EXPECT_NEAR(last["Player.transform.position"][0].get<double>(), 0.0, 1e-4);
        EXPECT_EQ(last["Player/PlayerController.currentStamina"].get<double>(), 100.0);
        EXPECT_EQ(run.engine().errors().count(), 0)
            << (run.engine().errors().count() ? run.engine().errors().lines()[0] : "");
    }
}

// Crouch and stand at the spawn, strafe to the ladder, climb it looking up, back off it and walk
// on: the stand-up must end for good, or it keeps easing the walking speed on the ladder and the
// exit's doubling leaves the player faster than walking.
TEST(MovementSceneTests, LadderAfterACrouchLeavesTheWalkingSpeedAsItWas) {
    // The player crouches up to frame 60, and the pause until 260 lets the stand-up finish.
    // Strafing for 200 frames at 3 m/s covers about 10 m, to the ladder. The look up comes at 620
    // and is undone at 720, and S then walks backward off the ladder.
    const test_support::TempJsonFile script(R"({"events": [
      {"frame": 0, "key": "LeftControl", "down": true},
      {"frame": 60, "key": "LeftControl", "down": false},
      {"frame": 260, "key": "D", "down": true},
      {"frame": 460, "key": "D", "down": false},
      {"frame": 460, "key": "W", "down": true},
      {"frame": 620, "axis": "Mouse Y", "value": 40, "frames": 1},
      {"frame": 720, "key": "W", "down": false},
      {"frame": 720, "axis": "Mouse Y", "value": -40, "frames": 1},
      {"frame": 730, "key": "S", "down": true},
      {"frame": 850, "key": "S", "down": false}]})");
    RunOptions o;
    o.scene = Content("scenes/movement.json");
    o.frames = 870;
    o.inputPath = script.path();
    o.watches = {"Player.transform.position", "Player/PlayerController.WalkingValue",
                 "Player/PlayerController.isClimbing"};
    HeadlessRun run(o);
    run.engine().errors().echoToStderr = false;
    const std::vector<nlohmann::json> frames = test_support::WatchLines(run);
    // The lambdas below index by frame number, so the count has to be right before they are used.
    ASSERT_EQ(frames.size(), 870u);
    auto z = [&](int f) { return frames[f]["Player.transform.position"][2].get<double>(); };
    auto walking = [&](int f) { return frames[f]["Player/PlayerController.WalkingValue"].get<double>(); };

    EXPECT_EQ(walking(250), 3.0) << "standing again after the crouch";
    EXPECT_TRUE(frames[700]["Player/PlayerController.isClimbing"].get<bool>());
    // Entering halves 3 to 1.5 and leaving doubles it back to 3. A stand-up still easing on the
    // ladder would raise the 1.5 first, and the exit would double that to more than 3.
    EXPECT_EQ(walking(700), 1.5) << "halved on the ladder, and left so";
    EXPECT_GT(frames[719]["Player.transform.position"][1].get<double>(), 2.0) << "climbed looking up";
    EXPECT_FALSE(frames[800]["Player/PlayerController.isClimbing"].get<bool>()) << "backed off the ladder";
    double fastest = 0.0;
    // Takes the peak over the last 90 frames, as a speed that rose and then eased back could slip
    // past a single reading.
    for (int f = 780; f < 870; ++f) fastest = std::max(fastest, walking(f));
    EXPECT_EQ(fastest, 3.0) << "after the exit";
    // Walking backward lowers z: 40 frames at 3 m/s are 2 m.
    EXPECT_NEAR(z(800) - z(840), 40 * 3.0 / 60.0, 0.01) << "walking speed on the floor after the exit";
    EXPECT_EQ(run.engine().errors().count(), 0u);
}

/// The movement level driven frame by frame with a pad, the player placed where a case starts.
class MovementLevelTest : public ::testing::Test {
protected:
    void SetUp() override {
        RunOptions o;
        o.scene = Content("scenes/movement.json");
        run = std::make_unique<HeadlessRun>(o);
        // The pad is connected before the first step, so the engine reads its input from the
        // start.
        run->engine().input().SetSource(&pad);
        run->engine().errors().echoToStderr = false;
        Frames(5);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) run->Step();
    }
    platform::Transform& body() { return run->engine().scene().FindByPath("Player")->transform(); }
    Quillmoor::PlayerController& player() {
        return *run->engine().scene().FindByPath("Player")->GetComponent<Quillmoor::PlayerController>();
    }
    void Place(Vector3 at) {
        // The cases use y 1.08, the player's height when standing on the floor; the frames after
        // the move let the controller settle there.
        body().setPosition(at);
        Frames(10);
    }
    void LookPitch(float degrees) {
        // A look speed of 2 turns -80 degrees, which is up, into a mouse value of 40. The axis is
        // erased after one frame, or the pitch would go on changing.
        pad.Axis(Axis::MouseY, -degrees / 2.0f);
        Frames(1);
        pad.axes.erase(Axis::MouseY);
    }

    // Declared before run and so destroyed after it, because the engine's input is given a pointer
    // to this pad.
    test_support::TestPad pad;
    std::unique_ptr<HeadlessRun> run;
};

TEST_F(MovementLevelTest, TheQuarterStepIsWalkedUp) {
    Place({-4, 1.08f, 3});
    pad.Move(0, 1);
    // 45 frames of 3/60 m each are 2.25 m, from z 3 to 5.25.
    Frames(45);  // onto the middle of the 2 m step
    pad.Move(0, 0);
    Frames(10);
    EXPECT_NEAR(body().position().z, 5.25f, 0.3f);
    EXPECT_NEAR(body().position().y, 1.08f + 0.25f, 0.02f);
    EXPECT_EQ(run->engine().errors().count(), 0);
}

TEST_F(MovementLevelTest, TheBoxIsReachedWithAJump) {
    Place({4, 1.08f, 3.5f});
    pad.Move(0, 1);
    Frames(20);
    EXPECT_NEAR(body().position().y, 1.08f, 0.02f) << "blocked by the box's side";
    // The stick stays forward during the jump, which carries the player over the edge once it is
    // high enough.
    pad.Hold(KeyCode::Space);
    Frames(20);
    pad.Release(KeyCode::Space);
    pad.Move(0, 0);
    Frames(40);
    EXPECT_GT(body().position().z, 5.0f);
    EXPECT_NEAR(body().position().y, 1.08f + 0.6f, 0.02f);
}

TEST_F(MovementLevelTest, TheTunnelIsEnteredCrouchedAndKeepsThePlayerCrouched) {
    Place({-10, 1.08f, 0});
    pad.Move(0, 1);
    // Two seconds of free walking would cover 6 m, so a z below 2.6 shows that the player was
    // stopped.
    Frames(120);
    EXPECT_LT(body().position().z, 2.6f) << "standing, the ceiling blocks";
    pad.Hold(KeyCode::LeftControl);
    Frames(240);
    EXPECT_GT(body().position().z, 4.0f) << "crouched, the player gets in";
    // With the key up the player would stand, but the ceiling leaves no room, so both the crouched
    // state and the crouching speed of about 1 must persist.
    pad.Release(KeyCode::LeftControl);
    Frames(30);
    EXPECT_TRUE(player().crouched());
    EXPECT_LT(player().WalkingValue, 1.1f);
}

TEST_F(MovementLevelTest, TheLadderIsClimbedLookingUp) {
    Place({10, 1.08f, 6.5f});
    // The look comes before the walk, because on a ladder the pitch decides whether forward means
    // up.
    LookPitch(-80);
    pad.Move(0, 1);
    Frames(180);
    EXPECT_TRUE(player().climbing());
    EXPECT_GT(body().position().y, 1.08f + 1.5f);
}

}  // namespace
