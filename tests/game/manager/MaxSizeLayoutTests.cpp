/*
 * Tests a layout component that limits the preferred size of the object it sits on. With a limit
 * switched on, it asks the layout for the object's size while lowering its own priority to -1, so
 * that the content beside it answers, and then reports the smaller of that answer and the maximum.
 * With the limit off it reports its own setting without measuring. A spy component plays the
 * content and records which priority the cap showed while it was being asked.
 */
#include <gtest/gtest.h>

#include "game/manager/MaxSizeLayout.h"
#include "platform/ui/LayoutElement.h"
#include "support/EngineFixture.h"

using namespace platform;
using Size = LayoutUtility::Size;

namespace {

// Content of the object: answers a fixed size at priority 0 and notes the cap's priority at
// the moment the layout questions it.
class LayoutSpy final : public Component, public ILayoutElement {
public:
    // Answers for both width and height, so one value drives either direction.
    float size = 0;
    // 99 means the spy has not been asked yet. It is mutable because the size getters that write
    // it are const.
    mutable int seenCapPriority = 99;

    // Minimum and flexible sizes answer -1, so the preferred size is the spy's only real value.
    float minWidth() const override { return -1; }
    float minHeight() const override { return -1; }
    float preferredWidth() const override { return Note(); }
    float preferredHeight() const override { return Note(); }
    float flexibleWidth() const override { return -1; }
    float flexibleHeight() const override { return -1; }
    int layoutPriority() const override { return 0; }
    bool layoutEnabled() const override { return true; }

private:
    float Note() const {
        // The priority has to be read during the query itself, because the cap restores it before
        // preferredWidth returns.
        if (auto* cap = GetComponent<MaxSizeLayout>()) seenCapPriority = cap->layoutPriority();
        return size;
    }
};

class MaxSizeLayoutTest : public test_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        GameObject* go = engine->scene().CreateObject("Label");
        cap = go->AddComponent<MaxSizeLayout>();
        content = go->AddComponent<LayoutSpy>();
    }
    MaxSizeLayout* cap = nullptr;
    // Not to be used after the test that destroys the spy has flushed the scene.
    LayoutSpy* content = nullptr;
};

TEST_F(MaxSizeLayoutTest, PreferredWidthIsTheContentsCappedAtTheMaximum) {
    cap->useMaxWidth = true;
    cap->maxWidth = 200;
    // Covers below, above and exactly at the limit, plus empty content: 250 is cut to 200, while
    // 200 passes unchanged.
    const struct { float content, reported; } cases[] = {{150, 150}, {250, 200}, {200, 200}, {0, 0}};
    for (const auto& c : cases) {
        content->size = c.content;
        EXPECT_FLOAT_EQ(cap->preferredWidth(), c.reported) << "content " << c.content;
        // Asks from outside, as a parent layout would. For content 250 the spy still offers 250,
        // so the cap's 200 has to win.
        EXPECT_FLOAT_EQ(LayoutUtility::Get(cap->gameObject(), Size::PreferredWidth), c.reported)
            << "the layout's own answer, content " << c.content;
    }
}

TEST_F(MaxSizeLayoutTest, ZeroMaximumHeightAlwaysReportsZero) {
    cap->useMaxHeight = true;
    // Zero counts as a real limit and does not mean "no limit": content of 500 still reports 0.
    cap->maxHeight = 0;
    for (float size : {0.0f, 1.0f, 500.0f}) {
        content->size = size;
        EXPECT_FLOAT_EQ(cap->preferredHeight(), 0.0f) << "content " << size;
    }
}

TEST_F(MaxSizeLayoutTest, WithoutTheCapItsOwnSettingsAreReported) {
    cap->maxWidth = 200;
    cap->preferredWidthValue = 300;
    cap->preferredHeightValue = 40;
    content->size = 100;
    // The result is 300, neither the unused maximum of 200 nor the content's 100.
    EXPECT_FLOAT_EQ(cap->preferredWidth(), 300) << "useMaxWidth is off";
    EXPECT_FLOAT_EQ(cap->preferredHeight(), 40);
    EXPECT_EQ(content->seenCapPriority, 99) << "no measurement was made";
}

TEST_F(MaxSizeLayoutTest, OnlyPreferredSizesAreCapped) {
    cap->useMaxWidth = cap->useMaxHeight = true;
    cap->maxWidth = cap->maxHeight = 10;
    cap->minWidthValue = 50;
    cap->minHeightValue = 60;
    cap->flexibleWidthValue = 70;
    cap->flexibleHeightValue = 80;
    // A cap of 10 lies below all four values, so any capping of them would show up here.
    EXPECT_FLOAT_EQ(cap->minWidth(), 50);
    EXPECT_FLOAT_EQ(cap->minHeight(), 60);
    EXPECT_FLOAT_EQ(cap->flexibleWidth(), 70);
    EXPECT_FLOAT_EQ(cap->flexibleHeight(), 80);
}

TEST_F(MaxSizeLayoutTest, ReportsPriorityMinusOneOnlyWhileMeasuring) {
    cap->useMaxWidth = true;
    cap->maxWidth = 200;
    cap->setLayoutPriority(3);
    content->size = 120;
    // This call makes the measurement, so it has to come before the spy's record is read. Priority
    // 3 would outrank the spy's 0, whereas -1 lets the spy answer 120.
    EXPECT_FLOAT_EQ(cap->preferredWidth(), 120);
    EXPECT_EQ(content->seenCapPriority, -1);
    EXPECT_FALSE(cap->measuring());
    EXPECT_EQ(cap->layoutPriority(), 3);
}

TEST_F(MaxSizeLayoutTest, WritesStoreTheBaseSettingsUnchanged) {
    cap->setPreferredWidth(321);
    // Negative values are stored as given, with no clamping to zero.
    cap->setPreferredHeight(-1);
    cap->setLayoutPriority(-5);
    EXPECT_FLOAT_EQ(cap->preferredWidthValue, 321);
    EXPECT_FLOAT_EQ(cap->preferredHeightValue, -1);
    EXPECT_EQ(cap->priority, -5);
}

TEST_F(MaxSizeLayoutTest, AsTheOnlyItemItsOwnSettingIsMeasuredAndCapped) {
    engine->scene().Destroy(content);
    // The flush completes the removal, so that the spy no longer takes part in the first
    // measurement.
    engine->scene().FlushDestroyed();
    cap->useMaxWidth = true;
    cap->maxWidth = 200;
    // With no content left, the measurement comes back to the cap itself, which must then answer
    // its plain setting instead of measuring again. So 500 becomes 200, 150 stays, and a negative
    // setting ends as 0.
    const struct { float own, reported; } cases[] = {{500, 200}, {150, 150}, {-1, 0}};
    for (const auto& c : cases) {
        cap->preferredWidthValue = c.own;
        EXPECT_FLOAT_EQ(cap->preferredWidth(), c.reported) << "own " << c.own;
        EXPECT_FALSE(cap->measuring());
    }
}

TEST_F(MaxSizeLayoutTest, SceneFileSetsBaseAndCapFields) {
    LoadJson(R"({"objects": [{"name": "L", "components": [{"type": "MaxSizeLayout",
        "minWidth": 5, "preferredWidth": 300, "flexibleHeight": 1, "layoutPriority": 2, "ignoreLayout": true,
        "maxWidth": 200, "maxHeight": 50, "useMaxWidth": true, "useMaxHeight": false}]}]})");
    auto* loaded = Find("L").GetComponent<MaxSizeLayout>();
    ASSERT_NE(loaded, nullptr);
    EXPECT_FLOAT_EQ(loaded->minWidthValue, 5);
    EXPECT_FLOAT_EQ(loaded->preferredWidthValue, 300);
    EXPECT_FLOAT_EQ(loaded->flexibleHeightValue, 1);
    EXPECT_EQ(loaded->priority, 2);
    EXPECT_TRUE(loaded->ignoreLayout);
    EXPECT_FLOAT_EQ(loaded->maxWidth, 200);
    EXPECT_FLOAT_EQ(loaded->maxHeight, 50);
    EXPECT_TRUE(loaded->useMaxWidth);
    EXPECT_FALSE(loaded->useMaxHeight);
    // The object has no other layout item, so its own 300 is measured and cut to 200.
    EXPECT_FLOAT_EQ(loaded->preferredWidth(), 200);
}

}  // namespace
