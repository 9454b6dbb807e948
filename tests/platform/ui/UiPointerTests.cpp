/*
 * Drives on-screen controls the way a pointer would: a press, optional moves, then a release, each
 * with a position and a pointer number. Scenes are assembled from JSON fragments with known
 * rectangles, so a test can aim at a control by coordinates. Buttons and toggles are tested with
 * whole clicks, while the slider already reacts to the press and then follows moves of the same
 * pointer.
 */
#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiPointer.h"
#include "support/UiSceneFixture.h"

using namespace platform;

namespace {

class UiPointerTests : public test_support::UiSceneFixture {
protected:
    UiPointer pointer;
    // The result tells whether a control took the press. The trailing 1 is the pointer number,
    // which Release has to repeat.
    bool Press(float x, float y) { return pointer.Press(engine->scene(), {x, y}, kWidth, kHeight, 1); }
    void Release(float x, float y) { pointer.Release({x, y}, kWidth, kHeight, 1); }
    void Click(float x, float y) {
        Press(x, y);
        Release(x, y);
    }
    // Builds a 100 by 40 button whose clicks are counted. The label child has the same size and
    // covers it completely, so a press on the button really lands on the label and has to find its
    // way up to the parent.
    std::string Button(const std::string& name, float x, float y) {
        return R"({"name": ")" + name + R"(", "components": [)" + At(x, y, 100, 40) + R"(, {"type": "Image"},
            {"type": "Button", "onClick": [)" +
               ClickCounter() + R"(]}],
            "children": [{"name": "Label", "components": [)" +
               At(0, 0, 100, 40) + R"(, {"type": "Text", "text": "Go"}]}]})";
    }
};

TEST_F(UiPointerTests, AButtonClicksWhenReleasedOverItAndItsLabelCountsAsTheButton) {
    Hud(Button("Go", 100, 100));
    EXPECT_TRUE(Press(150, 120));  // on the label, a child of the button
    EXPECT_EQ(clicks(), 0);        // nothing until released
    Release(150, 120);
    EXPECT_EQ(clicks(), 1);
    Press(150, 120);
    Release(400, 400);  // dragged off first
    EXPECT_EQ(clicks(), 1);
    EXPECT_FALSE(Press(400, 400));  // nothing there
}

TEST_F(UiPointerTests, WhatLiesOnTopTakesThePressAndHiddenOrLockedControlsTakeNone) {
    // The cover comes later among the children and so lies on top. It spans 0 to 300 both ways,
    // which includes the button, and it blocks the press although it is translucent and has
    // nothing to click.
    Hud(Button("Go", 100, 100) + "," + R"({"name": "Cover", "components": [)" + At(0, 0, 300, 300) +
        R"(, {"type": "Image", "color": [0, 0, 0, 0.5]}]})");
    EXPECT_FALSE(Press(150, 120));
    Find("HUD/Cover").SetActive(false);
    Click(150, 120);
    EXPECT_EQ(clicks(), 1);
    // Qualified because the fixture's Button method hides the class of that name in this scope.
    Find("HUD/Go").GetComponent<platform::Button>()->interactable = false;
    Click(150, 120);
    EXPECT_EQ(clicks(), 1);
}

TEST_F(UiPointerTests, ASliderFollowsTheDragWithinItsRange) {
    Hud(R"({"name": "Volume", "components": [)" + At(100, 100, 200, 20) +
        R"(, {"type": "Slider", "minValue": 0, "maxValue": 10, "wholeNumbers": true}]})");
    auto* slider = Find("HUD/Volume").GetComponent<Slider>();
    // Starts the drag; without a press that is taken, the moves below would have nothing to act
    // on.
    ASSERT_TRUE(Press(150, 110));
    EXPECT_FLOAT_EQ(slider->value(), 2.0f);  // a quarter of the way: 2.5, whole numbers round halves to even
    // (280 - 100) / 200 of the range 0 to 10 is 9.
    pointer.Move({280, 110}, kWidth, kHeight, 1);
    EXPECT_FLOAT_EQ(slider->value(), 9.0f);
    pointer.Move({900, 110}, kWidth, kHeight, 1);  // past the end: held at the maximum
    EXPECT_FLOAT_EQ(slider->value(), 10.0f);
    pointer.Move({150, 110}, kWidth, kHeight, 2);  // another pointer does not drag it
    EXPECT_FLOAT_EQ(slider->value(), 10.0f);
}

TEST_F(UiPointerTests, TogglesFlipAndAGroupKeepsOneOn) {
    // Two options, 100 wide, start at x 100 and x 220, so clicks at 150 and 270 each land on one.
    // Only the first starts on.
    std::string options;
    for (int i = 0; i < 2; ++i)
        options +=
            std::string(i ? "," : "") + R"({"name": "Option)" + std::to_string(i) + R"(", "components": [)" +
            At(100.0f + 120.0f * static_cast<float>(i), 100, 100, 40) +
            R"(, {"type": "Image"}, {"type": "Toggle", "group": {"ref": "HUD", "component": "ToggleGroup"}, "isOn": )" +
            (i == 0 ? "true" : "false") + "}]}";
    LoadJson(
        R"({"objects": [{"name": "HUD", "components": [{"type": "ToggleGroup", "allowSwitchOff": false}], "children": [)" +
        options + "]}]}");
    auto* first = Find("HUD/Option0").GetComponent<Toggle>();
    auto* second = Find("HUD/Option1").GetComponent<Toggle>();
    // Clicks the option that is already on, which would normally switch it off.
    Click(150, 120);
    EXPECT_TRUE(first->isOn());  // the group may not be left with none on
    // Turning the second on is what releases the first.
    Click(270, 120);
    EXPECT_TRUE(second->isOn());
    EXPECT_FALSE(first->isOn());
}

}  // namespace
