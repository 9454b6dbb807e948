/*
 * Covers the remaining interface parts along with the camera, rewarded videos and the animator,
 * mostly by setting values directly or loading a small JSON scene and reading the results back.
 * The second fixture builds on the first and plays through a longer scenario: pop-ups are cloned
 * from an inactive template, stacked by a layout group, and switched off by their own action
 * lists. That scenario depends on frame counts at 1/60 s, since the order in which pop-ups vanish
 * decides where the others end up.
 */
#include <gtest/gtest.h>

#include "platform/ads/AdsService.h"
#include "platform/animation/Animator.h"
#include "platform/render/Camera.h"
#include "platform/scripting/ActionList.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "support/EngineFixture.h"
#include "support/Probe.h"

using namespace platform;

namespace {

class UiToolkitTests : public test_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Scenes below name "Probe" as a component type, so it has to be registered before they
        // are loaded.
        test_support::Probe::Register();
    }
};

TEST_F(UiToolkitTests, ToggleShowsItsPanelAndSameStateChangesNothing) {
    LoadJson(R"({"objects": [{"name": "Pause", "components": [{"type": "Toggle", "panel": {"ref": "Pause/Panel"}}],
        "children": [{"name": "Panel", "active": true}]}]})");
    auto* toggle = Find("Pause").GetComponent<Toggle>();
    // Setting the current state is not a change, so neither the panel nor the counter is touched.
    toggle->setIsOn(false);  // already off: the panel the designer left active stays
    EXPECT_TRUE(Find("Pause/Panel").activeSelf());
    EXPECT_EQ(toggle->changes(), 0);
    toggle->setIsOn(true);
    toggle->setIsOn(true);
    // The second call with true is ignored, which leaves the count at one.
    EXPECT_EQ(toggle->changes(), 1);
    toggle->setIsOn(false);
    EXPECT_FALSE(Find("Pause/Panel").activeSelf());
}

TEST_F(UiToolkitTests, ToggleGroupKeepsOneOn) {
    LoadJson(R"({"objects": [{"name": "G", "components": [{"type": "ToggleGroup"}],
        "children": [{"name": "A", "components": [{"type": "Toggle", "group": {"ref": "G"}, "isOn": true}]},
                     {"name": "B", "components": [{"type": "Toggle", "group": {"ref": "G"}}]}]}]})");
    auto* a = Find("G/A").GetComponent<Toggle>();
    auto* b = Find("G/B").GetComponent<Toggle>();
    // Nothing switches a off directly; the group does it in response to b.
    b->setIsOn(true);
    EXPECT_FALSE(a->isOn());
    EXPECT_TRUE(b->isOn());
}

TEST_F(UiToolkitTests, SliderClampsAndRounds) {
    Slider s;
    s.minValue = 0;
    s.maxValue = 10;
    // Pairs of input and expected value: below the range, above it, and inside it, where fractions
    // are kept until wholeNumbers is set.
    const std::pair<float, float> free[] = {{-1, 0}, {11, 10}, {3.3f, 3.3f}};
    for (auto [in, out] : free) {
        s.setValue(in);
        EXPECT_FLOAT_EQ(s.value(), out);
    }
    s.wholeNumbers = true;
    s.setValue(3.6f);
    EXPECT_FLOAT_EQ(s.value(), 4.0f);
}

TEST_F(UiToolkitTests, LayoutQueryTakesHighestPriorityThenLargerIgnoringNegatives) {
    GameObject* go = engine->scene().CreateObject("L");
    auto* a = go->AddComponent<LayoutElement>();
    auto* b = go->AddComponent<LayoutElement>();
    a->preferredWidthValue = 100;
    b->preferredWidthValue = 50;
    EXPECT_FLOAT_EQ(LayoutUtility::Get(*go, LayoutUtility::Size::PreferredWidth), 100);  // tie: larger
    // Priority outranks size, so the smaller 50 now wins over 100.
    b->priority = 2;
    EXPECT_FLOAT_EQ(LayoutUtility::Get(*go, LayoutUtility::Size::PreferredWidth), 50);
    // A negative value drops b out of the contest despite its higher priority, and a's 100 counts
    // again.
    b->preferredWidthValue = -1;  // no opinion
    EXPECT_FLOAT_EQ(LayoutUtility::Get(*go, LayoutUtility::Size::PreferredWidth), 100);
    // With a disabled and b negative nobody has an answer, so the query falls back to the 7 passed
    // as default.
    a->enabled = false;
    EXPECT_FLOAT_EQ(LayoutUtility::Get(*go, LayoutUtility::Size::PreferredWidth, 7), 7);
}

TEST_F(UiToolkitTests, RectOfAChildFollowsItsParent) {
    GameObject* parent = engine->scene().CreateObject("P");
    auto* prt = parent->AddComponent<RectTransform>();
    // Anchors at opposite corners and no extra size make the parent fill the whole 1920 by 1080
    // screen.
    prt->anchorMin = {0, 0};
    prt->anchorMax = {1, 1};
    prt->sizeDelta = {0, 0};
    GameObject* child = engine->scene().CreateObject("C", &parent->transform());
    auto* crt = child->AddComponent<RectTransform>();
    crt->anchorMin = crt->anchorMax = {1, 0};  // bottom-right corner
    // With the pivot at its own bottom-right corner the child grows left and up from the anchor,
    // so its left edge is at 1920 - 200 = 1720.
    crt->pivot = {1, 0};
    crt->sizeDelta = {200, 50};
    Rect r = crt->ScreenRect(1920, 1080);
    EXPECT_FLOAT_EQ(r.x, 1720);
    EXPECT_FLOAT_EQ(r.y, 0);
    EXPECT_FLOAT_EQ(r.width, 200);
}

TEST_F(UiToolkitTests, ButtonRunsConfiguredEventsAndReportsBadOnes) {
    // The second of three events names an operation that does not exist. It must be reported
    // without keeping the third from running, so the counter reaches 2 + 5 = 7.
    LoadJson(R"({"objects": [{"name": "Target", "components": [{"type": "Probe", "label": "t"}]},
        {"name": "Button", "components": [{"type": "Button", "onClick": [
            {"target": {"ref": "Target"}, "component": "Probe", "operation": "Add", "argument": 2},
            {"target": {"ref": "Target"}, "component": "Probe", "operation": "Nope"},
            {"target": {"ref": "Target"}, "component": "Probe", "operation": "Add", "argument": 5}]}]}]})");
    Find("Button").GetComponent<Button>()->Click();
    EXPECT_EQ(Find("Target").GetComponent<test_support::Probe>()->counter, 7);
    EXPECT_EQ(engine->errors().count(), 1u);
}

TEST_F(UiToolkitTests, CameraProjectsAndCastsThroughTheViewCentre) {
    LoadJson(R"({"objects": [{"name": "Cam", "tag": "MainCamera", "transform": {"position": [0, 1, 0]},
        "components": [{"type": "Camera", "fieldOfView": 60}]}]})");
    Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    // The camera stands at height 1 and looks along +z, so this point lies on its axis: the middle
    // of a 1920 by 1080 screen, at depth 10.
    Vector3 centre = cam->WorldToScreenPoint({0, 1, 10});
    EXPECT_NEAR(centre.x, 960, 1e-3);
    EXPECT_NEAR(centre.y, 540, 1e-3);
    EXPECT_NEAR(centre.z, 10, 1e-4);
    // tan(30 deg) * 10 above the axis is the top edge.
    Vector3 top = cam->WorldToScreenPoint({0, 1 + std::tan(30.0f * 3.14159265f / 180) * 10, 10});
    EXPECT_NEAR(top.y, 1080, 0.5);
    Ray ray = cam->ViewportPointToRay({0.5f, 0.5f, 0});
    EXPECT_EQ(ray.direction, Vector3(0, 0, 1));
    // The ray does not start at the camera's position but 0.3 in front of it.
    EXPECT_NEAR(ray.origin.z, 0.3f, 1e-5);
    // The main camera is found by its tag, so changing the tag is enough to make the lookup return
    // null.
    cam->gameObject().tag = "Untagged";
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(UiToolkitTests, RewardedVideoCallbackRunsOnALaterFrame) {
    int calls = 0;
    bool completed = false;
    // The callback writes to locals by reference, so it has to run before this test returns; the
    // next frame takes care of that.
    AdsService::ShowRewarded([&](bool c) {
        ++calls;
        completed = c;
    });
    // Not called from inside ShowRewarded, so callers may finish their own work first.
    EXPECT_EQ(calls, 0);
    Frames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(completed);
    AdsService::settings().rewardedAvailable = false;
    // With no video available the callback is not called at all, not even with false, so a caller
    // must not rely on hearing back.
    AdsService::ShowRewarded([&](bool) { ++calls; });
    Frames(2);
    EXPECT_EQ(calls, 1);
}

TEST_F(UiToolkitTests, AnimatorKeepsParametersAndCountsTriggers) {
    Animator a;
    a.SetBool("Hide", true);
    a.SetTrigger("Attack");
    // Setting a trigger again adds to its count, though GetTrigger still reports a plain yes or
    // no.
    a.SetTrigger("Attack");
    EXPECT_TRUE(a.GetBool("Hide"));
    // A parameter that was never set reads as false and is not an error.
    EXPECT_FALSE(a.GetBool("Missing"));
    EXPECT_EQ(a.TriggerCount("Attack"), 2);
    a.ResetTrigger("Attack");
    EXPECT_FALSE(a.GetTrigger("Attack"));
}

}  // namespace

// A HUD area that stacks pop-ups cloned from a template whose own list switches each off later.
class StackedPopupTests : public UiToolkitTests {
protected:
    void SetUp() override {
        UiToolkitTests::SetUp();
        // The area is a point 20 from the right edge and 90 below the top, from which the pop-ups
        // hang. The template sits under an inactive parent, so its runOnStart list stays idle
        // until a copy is made elsewhere.
        LoadJson(R"({"objects": [
            {"name": "Area", "components": [
                {"type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
                 "anchoredPosition": [-20, -90], "sizeDelta": [0, 0]},
                {"type": "VerticalLayoutGroup", "spacing": 10}]},
            {"name": "Templates", "active": false, "children": [
                {"name": "Popup", "components": [
                    {"type": "RectTransform", "anchorMin": [1, 0.5], "anchorMax": [1, 0.5], "pivot": [1, 0.5],
                     "sizeDelta": [380, 70]},
                    {"type": "ActionList", "runOnStart": true, "actions": {"instructions": [
                        {"type": "WaitSeconds", "seconds": 2},
                        {"type": "SetObjectActive", "object": {"ref": "Templates/Popup"}, "active": false}]}}]}]}]})");
    }
    GameObject* Pop() {
        // The copied list must switch off the clone and not the template, although the JSON names
        // "Templates/Popup". References inside the copied object therefore have to follow the
        // copy.
        GameObject* clone = engine->scene().Instantiate(Find("Templates/Popup"), &Find("Area").transform());
        clone->SetActive(true);
        return clone;
    }
    // Uses a 1280 by 720 screen, which the expected edges in the test refer to.
    static Rect RectOf(const GameObject* o) { return o->GetComponent<RectTransform>()->ScreenRect(1280, 720); }
};

TEST_F(StackedPopupTests, PopupsStackWithoutOverlapAndCloseUpWhenOneGoesAway) {
    GameObject* first = Pop();
    // Gives the first pop-up a head start, so its 2 s run out well before those of the other two.
    Frames(30);  // 0.5 s
    GameObject* second = Pop();
    GameObject* third = Pop();
    // Lets the two new pop-ups go through a frame before positions are read.
    Frames(1);
    const Rect a = RectOf(first), b = RectOf(second), c = RectOf(third);
    // With pop-ups 70 high, the tops come out at 630, 550 and 470: each is one height and a
    // spacing of 10 below the last.
    EXPECT_FLOAT_EQ(a.y + a.height, 720 - 90);  // the first at the area's top
    EXPECT_FLOAT_EQ(b.y + b.height, a.y - 10);
    EXPECT_FLOAT_EQ(c.y + c.height, b.y - 10);
    EXPECT_FLOAT_EQ(a.x + a.width, 1280 - 20);  // right edges kept on the area's
    // The first has now seen 131 frames and the others 101, with the 2 s wait ending at about 120.
    Frames(100);  // the first has been up 2 s and switched itself off; the others have not
    EXPECT_FALSE(first->activeSelf());
    EXPECT_TRUE(second->activeSelf());
    // The second has moved up into the place the first left, and the third follows it, so an
    // inactive child takes up no room.
    EXPECT_FLOAT_EQ(RectOf(second).y + RectOf(second).height, 720 - 90);
    EXPECT_FLOAT_EQ(RectOf(third).y + RectOf(third).height, RectOf(second).y - 10);
    // Brings the other two to 131 frames, past their own 2 s.
    Frames(30);
    EXPECT_FALSE(second->activeSelf());
    EXPECT_FALSE(third->activeSelf());
    EXPECT_TRUE(Find("Templates/Popup").GetComponent<ActionList>() != nullptr);  // the template itself stays
}
