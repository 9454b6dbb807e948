/*
 * Checks the on-screen markers that Viewpoint components clone from a template image: where they
 * stand, how they fade and what happens when part of the scene is missing. Each test builds a
 * scene around one marked object named Target, steps some frames and reads the cloned image and
 * its caption. Fading follows the distance to the player's object while placement follows the
 * camera's projection, so Target is put at chosen offsets from one or the other. The clone and its
 * caption exist only once a frame has run.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/items/ItemsFixture.h"
#include "game/player/Viewpoint.h"
#include "platform/render/Camera.h"
#include "platform/time/Time.h"

using platform::Vector3;

namespace {

/// The marker template (half-transparent image and caption, so both fade directions show) and a
/// marked object at `position`. The player's object stands at (0, 1, 0).
std::string Marked(Vector3 position, const std::string& viewpointFields = "", bool withCaption = true) {
    std::string caption = withCaption ? R"(, "children": [{"name": "Label", "components": [{"type": "Text",
        "text": "template", "color": [1, 1, 1, 0.5]}]}])"
                                      : "";
    // Six decimals are kept, enough for the -0.001 of the slightly-left case.
    auto n = [](float v) { return std::to_string(v); };
    return R"(, {"name": "MarkerTemplate", "transform": {"position": [3, 4, 0]},
       "components": [{"type": "Image", "sprite": "sprites/marker.png", "color": [1, 0.5, 0.25, 0.5]}])" +
           caption + R"(},
      {"name": "Target", "transform": {"position": [)" +
           n(position.x) + ", " + n(position.y) + ", " + n(position.z) +
           R"(]}, "components": [{"type": "Viewpoint",
         "ImageTemplate": {"ref": "MarkerTemplate", "component": "Image"})" +
           viewpointFields + "}]}";
}

constexpr float kStep = 0.02f;
/// One frame of the fade toward `target` from `alpha`.
float Faded(float alpha, float target) { return alpha + (target - alpha) * 10.0f * kStep; }

}  // namespace

class ViewpointTest : public test_support::ItemsFixture {
protected:
    void Open(Vector3 position, const std::string& fields = "", bool withCaption = true) {
        Load({.objects = Marked(position, fields, withCaption)});
    }
    Quillmoor::Viewpoint& viewpoint() { return *Find("Target").GetComponent<Quillmoor::Viewpoint>(); }
    // This and the next two accessors dereference what the first frame creates, so call them only
    // after a step and while Target can still be found.
    platform::Image& marker() { return *viewpoint().marker(); }
    platform::Text& caption() { return *viewpoint().caption(); }
    Vector3 markerAt() { return marker().transform().position(); }
};

TEST_F(ViewpointTest, FirstFrameClonesTheTemplateUnderTheHubsParentWithTheCaption) {
    // No PointText is given, so the "Press E" expected below is the component's default.
    Open({0, 1.6f, 2}, "", true);
    Step();
    platform::GameObject& clone = marker().gameObject();
    EXPECT_NE(&clone, &Find("MarkerTemplate"));
    EXPECT_EQ(clone.transform().parent(), &Find("HUD/Viewpoints").transform());
    EXPECT_EQ(caption().text, "Press E");
    EXPECT_EQ(&caption().gameObject(),
              clone.transform().Find("Label") ? &clone.transform().Find("Label")->gameObject() : nullptr);
    EXPECT_EQ(Find("MarkerTemplate/Label").GetComponent<platform::Text>()->text, "template");

    // Shown as it is: a language change does not touch it.
    Find("Translation").GetComponent<Translation>()->language = Language::Rusia;
    Step();
    EXPECT_EQ(caption().text, "Press E");
}

TEST_F(ViewpointTest, CaptionOnTheImagesOwnObjectComesFirst) {
    // Both the image's object and its child hold a Text, which shows which of them is chosen.
    Load({.objects = R"(, {"name": "MarkerTemplate", "components": [{"type": "Image"}, {"type": "Text"}],
         "children": [{"name": "Label", "components": [{"type": "Text"}]}]},
      {"name": "Target", "transform": {"position": [0, 1.6, 2]}, "components": [{"type": "Viewpoint",
         "PointText": "Open", "ImageTemplate": {"ref": "MarkerTemplate", "component": "Image"}}]})"});
    Step();
    EXPECT_EQ(&caption().gameObject(), &marker().gameObject());
    EXPECT_EQ(caption().text, "Open");
}

// `image` and `text` tell whether each should end up visible at this distance.
struct RangeCase {
    const char* name;
    float distance;  // from the player's object
    bool image;
    bool text;
};

class ViewpointRangeTest : public ViewpointTest, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(ViewpointRangeTest, ImageAndCaptionFadeByDistance) {
    const RangeCase& c = GetParam();
    // The player's object stands at height 1, so a target at (0, 1, d) is exactly d away from it.
    Open({0, 1, c.distance});
    Step();
    EXPECT_NEAR(viewpoint().distance(), c.distance, 1e-4f);
    EXPECT_NEAR(marker().color.a, Faded(0.5f, c.image ? 1.0f : 0.0f), 1e-5f);
    EXPECT_NEAR(caption().color.a, Faded(0.5f, c.text ? 1.0f : 0.0f), 1e-5f);
    EXPECT_FLOAT_EQ(marker().color.g, 0.5f);
    EXPECT_FLOAT_EQ(marker().color.b, 0.25f);
    // Long enough for the fade to settle: the gap of 0.5 shrinks to 0.8 of itself per frame and is
    // below the tolerance of 0.001 after 28 frames.
    Run(2.0f);
    EXPECT_NEAR(marker().color.a, c.image ? 1.0f : 0.0f, 1e-3f);
    EXPECT_NEAR(caption().color.a, c.text ? 1.0f : 0.0f, 1e-3f);
}

// The default limits are 3 for the caption and 8 for the image, and both are exclusive: exactly 3
// hides the caption, exactly 8 hides the image too. Case names become part of the test names, so
// keep them unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(Ranges, ViewpointRangeTest,
                         ::testing::Values(RangeCase{"Near", 2.0f, true, true},
                                           RangeCase{"AtTextRange", 3.0f, true, false},
                                           RangeCase{"Between", 5.0f, true, false},
                                           RangeCase{"AtViewRange", 8.0f, false, false},
                                           RangeCase{"Far", 12.0f, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ViewpointTest, RangesAreDesignerSet) {
    // At distance 5 the image is past its limit of 4 while the caption is within 6. The two ranges
    // are independent, so a caption can show without its image.
    Open({0, 1, 5}, R"(, "MaxViewRange": 4, "MaxTextViewRange": 6)");
    Run(2.0f);
    EXPECT_NEAR(marker().color.a, 0.0f, 1e-3f);
    EXPECT_NEAR(caption().color.a, 1.0f, 1e-3f);
}

// ---- placement ----

TEST_F(ViewpointTest, MarkerSitsOnTheObjectsScreenPoint) {
    // The camera looks along +z from height 1.6, so this point is straight ahead and lands on the
    // centre of a 1920 by 1080 screen.
    Open({0, 1.6f, 4});
    Step();
    EXPECT_NEAR(markerAt().x, 960.0f, 0.5f);
    EXPECT_NEAR(markerAt().y, 540.0f, 0.5f);
    Find("Target").transform().setPosition({1, 2.1f, 4});
    Step();
    EXPECT_GT(markerAt().x, 960.0f);
    EXPECT_GT(markerAt().y, 540.0f);
}

struct BehindCase {
    const char* name;
    Vector3 position;
    float minX, maxX;  // where the marker's x may lie
};

class ViewpointBehindTest : public ViewpointTest, public ::testing::WithParamInterface<BehindCase> {};

TEST_P(ViewpointBehindTest, PointsBehindTheCameraStayOnTheirOwnSide) {
    const BehindCase& c = GetParam();
    // A perspective divide by a negative depth mirrors a point to the opposite side of the screen,
    // so each case bounds x on the side where the object really is. The height equals the
    // camera's, which keeps y at the centre.
    Open(c.position);
    Step();
    EXPECT_GE(markerAt().x, c.minX);
    EXPECT_LE(markerAt().x, c.maxX);
    EXPECT_NEAR(markerAt().y, 540.0f, 0.5f);
}

// Points clearly behind must lie at or beyond a screen edge, and the slightly-left one at least a
// pixel left of centre. On the camera plane the depth is zero: the bound of -3e38 admits a huge
// finite x but rejects infinity and NaN.
INSTANTIATE_TEST_SUITE_P(Sides, ViewpointBehindTest,
                         ::testing::Values(BehindCase{"BehindLeft", {-1, 1.6f, -2}, -1e9f, 0.0f},
                                           BehindCase{"BehindRight", {1, 1.6f, -2}, 1920.0f, 1e9f},
                                           BehindCase{"BehindSlightlyLeft", {-0.001f, 1.6f, -4}, 0.0f, 959.0f},
                                           BehindCase{"StraightBehind", {0, 1.6f, -3}, 959.5f, 960.5f},
                                           BehindCase{"OnTheCameraPlaneLeft", {-2, 1.6f, 0}, -3e38f, 0.0f},
                                           BehindCase{"AtTheCamera", {0, 1.6f, 0}, -1e9f, 1e9f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ViewpointTest, PausedMarkersFollowButDoNotFade) {
    Open({0, 1.6f, 4});
    Step();
    float imageAlpha = marker().color.a;
    float textAlpha = caption().color.a;
    // The fade runs on game time and stops, while the position is still worked out each frame.
    platform::Time::setTimeScale(0.0f);
    Find("Target").transform().setPosition({1, 1.6f, 4});
    Step(3);
    EXPECT_GT(markerAt().x, 960.0f);
    EXPECT_FLOAT_EQ(marker().color.a, imageAlpha);
    EXPECT_FLOAT_EQ(caption().color.a, textAlpha);
}

TEST_F(ViewpointTest, MarkerOnATakenItemFollowsItIntoTheHands) {
    Load({.objects = Marked({0, 1.6f, 20}) + test_support::ItemObject("Key", 0, 20)});
    Find("Target").transform().SetParent(&Find("Key").transform(), false);
    // With a zero local position the marked object sits on the item's origin and travels with it.
    Find("Target").transform().setLocalPosition({});
    Run(1.0f);
    ASSERT_LT(marker().color.a, 0.05f) << "the item starts out of range";
    // Taking the item brings it from 20 units away into both ranges. It rests at (0.1, 0.2, 0.3)
    // from the hold parent, the point projected below.
    item("Key").TakeItem();
    Run(2.0f);
    EXPECT_NEAR(marker().color.a, 1.0f, 1e-3f);
    EXPECT_NEAR(caption().color.a, 1.0f, 1e-3f);
    Vector3 hands = platform::Camera::main()->WorldToScreenPoint(holdParent().TransformPoint({0.1f, 0.2f, 0.3f}));
    EXPECT_NEAR(markerAt().x, hands.x, 1.0f);
    EXPECT_NEAR(markerAt().y, hands.y, 1.0f);
}

TEST_F(ViewpointTest, DeactivatedOrDestroyedObjectLeavesItsMarkerFrozen) {
    for (bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "destroyed" : "deactivated");
        Open({0, 1.6f, 4});
        Step(3);
        // Held by reference because the accessors go through Target, which does not survive the
        // destroy pass.
        platform::GameObject& clone = marker().gameObject();
        Vector3 at = markerAt();
        // Three frames in, the image alpha is 1 - 0.5 * 0.8^3 = 0.744 and still rising, so any
        // further fade step would change this colour.
        platform::Color colour = marker().color;
        platform::GameObject& target = Find("Target");
        if (destroy)
            engine->scene().Destroy(&target);
        else
            target.SetActive(false);
        Step(5);
        platform::Image& frozen = *clone.GetComponent<platform::Image>();
        EXPECT_EQ(clone.transform().position(), at);
        EXPECT_EQ(frozen.color, colour);
        EXPECT_TRUE(errorLines().empty());
    }
}

// ---- bad scenes ----

TEST_F(ViewpointTest, TemplateWithoutACaptionPlacesTheMarkerButNeverFadesIt) {
    Open({0, 1.6f, 4}, "", false);
    Step();
    // A frame places the marker, then fades the caption, then the image. The caption fade throws,
    // so the position is right but the image keeps the template's alpha of 0.5. Ten more frames
    // add one error each: 2 + 10 = 12.
    ASSERT_EQ(errorLines().size(), 2u) << "setting the caption fails, then the first frame's fade";
    Step(10);
    EXPECT_EQ(errorLines().size(), 12u) << "every later frame fails at the caption fade";
    EXPECT_NEAR(markerAt().x, 960.0f, 0.5f);
    EXPECT_FLOAT_EQ(marker().color.a, 0.5f);
}

TEST_F(ViewpointTest, WithoutAManagerNoMarkerIsMade) {
    // Here the fragment opens the list, so substr(2) drops its leading comma and space.
    LoadJson(R"({"objects": [)" + Marked({0, 1.6f, 4}).substr(2) + "]}");
    Step();
    ASSERT_FALSE(errorLines().empty());
    EXPECT_NE(errorLines()[0].find("The singleton reference to a Manager does not found!"), std::string::npos);
    // Asks the component itself, because the fixture's marker() would dereference the null
    // pointer.
    EXPECT_EQ(viewpoint().marker(), nullptr);
}
