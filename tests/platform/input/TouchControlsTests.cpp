/*
 * Drives on-screen controls with numbered fingers and reads the outcome as ordinary axes and
 * buttons. A press, move or release writes into the live input, and the input state picks that up
 * at the next Poll, so each check follows a poll. Bindings must be set and laid out before a
 * control can be located or pressed.
 */
#include <gtest/gtest.h>

#include "platform/input/InputState.h"
#include "platform/input/LiveInput.h"
#include "platform/input/TouchControls.h"

using namespace platform;

namespace {

class TouchControlsTests : public ::testing::Test {
protected:
    const std::vector<TouchBindings::Button> kBindings = {{"Space", "Jump"}, {"E", "Use"}};
    void SetUp() override {
        controls.SetBindings(kBindings, live);
        controls.Layout(1280, 720);
        state.SetSource(&live);
    }
    // Advances the frame number each time, since button-down and button-up are judged from one
    // poll to the next.
    void Poll() { state.Poll(frame++, 1.0f / 60); }

    TouchControls controls;
    LiveInput live;
    InputState state;
    long long frame = 0;
};

TEST_F(TouchControlsTests, TheStickDrivesTheMovementAxesUntilLetGo) {
    Vector2 centre = controls.stickCentre();
    float r = controls.stickRadius();
    // Finger 7 lands half a radius right of centre, which should read as 0.5 on the horizontal
    // axis.
    ASSERT_TRUE(controls.PressControl(7, centre + Vector2{r * 0.5f, 0}, live));
    Poll();
    EXPECT_FLOAT_EQ(state.GetAxis(Axis::Horizontal), 0.5f);
    controls.Move(7, centre + Vector2{0, r * 3}, live);  // past the rim: full forward
    Poll();
    EXPECT_FLOAT_EQ(state.GetAxis(Axis::Vertical), 1.0f);
    EXPECT_NEAR(state.GetAxis(Axis::Horizontal), 0.0f, 1e-6f);
    controls.Release(7, live);
    Poll();
    EXPECT_LT(state.GetAxis(Axis::Vertical), 1.0f);  // back to the keys, easing to rest
}

TEST_F(TouchControlsTests, ButtonsAreHeldAsTheOnScreenButtonsNamedAfterTheirKeys) {
    Vector2 jump;
    ASSERT_TRUE(controls.ButtonCentre("Space", jump));
    ASSERT_TRUE(controls.PressControl(1, jump, live));
    Poll();
    // The press shows as down on the first poll, as held on the second, and as up on the first
    // poll after release.
    EXPECT_TRUE(state.GetButtonDown("Space"));
    EXPECT_FALSE(state.GetButton("E"));
    Poll();
    EXPECT_TRUE(state.GetButton("Space"));
    controls.Release(1, live);
    Poll();
    EXPECT_TRUE(state.GetButtonUp("Space"));
    Vector2 none;
    EXPECT_FALSE(controls.ButtonCentre("Q", none));
}

TEST_F(TouchControlsTests, TheSameBindingsEveryFrameKeepAButtonHeldAndChangedOnesReleaseIt) {
    Vector2 jump;
    ASSERT_TRUE(controls.ButtonCentre("Space", jump));
    ASSERT_TRUE(controls.PressControl(1, jump, live));
    for (int f = 0; f < 3; ++f) {
        // Setting equal bindings again and repeating the layout must not drop finger 1, which is
        // still on the button.
        controls.SetBindings(kBindings, live);
        controls.Layout(1280, 720);
        Poll();
        EXPECT_TRUE(state.GetButton("Space"));
    }
    // Jump rebound while held: the old button lets go and the finger holds nothing any more.
    controls.SetBindings({{"J", "Jump"}, {"E", "Use"}}, live);
    controls.Layout(1280, 720);
    Poll();
    EXPECT_TRUE(state.GetButtonUp("Space"));
    // Finger 1 lost its button in the rebind, so moving and lifting it must not press J, even
    // though it is still on the old spot.
    controls.Move(1, jump, live);
    controls.Release(1, live);
    Poll();
    EXPECT_FALSE(state.GetButton("J"));
    Vector2 rebound;
    ASSERT_TRUE(controls.ButtonCentre("J", rebound));
    // A new finger can take the rebound button, so the stale one has not blocked it.
    ASSERT_TRUE(controls.PressControl(2, rebound, live));
    Poll();
    EXPECT_TRUE(state.GetButtonDown("J"));
}

TEST_F(TouchControlsTests, DraggingOnTheRightTurnsTheViewAndTheLeftIsNoLookArea) {
    EXPECT_FALSE(controls.PressControl(3, {900, 500}, live));
    // No control claims the point, so the touch is offered to the look area next.
    ASSERT_TRUE(controls.PressLook(3, {900, 500}));
    controls.Move(3, {920, 505}, live);
    Poll();
    // The drag of (20, 5) pixels arrives as (2.0, 0.5), a tenth per pixel.
    EXPECT_FLOAT_EQ(state.GetAxis(Axis::TouchX), 2.0f);
    EXPECT_FLOAT_EQ(state.GetAxis(Axis::TouchY), 0.5f);
    Poll();
    // Look movement is used up by the poll that reads it; a finger resting still turns nothing.
    EXPECT_FLOAT_EQ(state.GetAxis(Axis::TouchX), 0.0f);
    EXPECT_FALSE(controls.PressLook(4, {100, 600}));
    controls.ReleaseAll(live);
    // Had finger 3 still been tracked, these 70 pixels would have read as 7.0.
    controls.Move(3, {990, 505}, live);  // released: no more turning
    Poll();
    EXPECT_FLOAT_EQ(state.GetAxis(Axis::TouchX), 0.0f);
}

}  // namespace
