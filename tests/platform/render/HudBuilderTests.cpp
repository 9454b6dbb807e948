/*
 * Loads small HUD scenes from JSON, turns them into a draw list and checks the vertices. Each quad
 * is four vertices in a row, so positions and colours are read by fixed index, and quads come in
 * scene order. Building again replaces the list's contents, which lets a test change the scene and
 * compare.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/render/HudBuilder.h"
#include "platform/ui/TextElement.h"
#include "support/UiSceneFixture.h"

using namespace platform;

namespace {

class HudBuilderTests : public test_support::UiSceneFixture {
protected:
    HudText text;
    HudBuilder builder{text};
    DrawList list;

    void Build() { builder.Build(engine->scene(), kWidth, kHeight, list); }
    /// Colours of the quads in drawing order (one per quad).
    std::vector<Color> QuadColours() const {
        // All four corners are taken to share a colour, so only the first vertex of each quad is
        // read.
        std::vector<Color> out;
        for (size_t v = 0; v < list.vertices().size(); v += 4) {
            const HudVertex& x = list.vertices()[v];
            out.push_back({x.r, x.g, x.b, x.a});
        }
        return out;
    }
};

TEST_F(HudBuilderTests, DrawsWhatIsShownInSceneOrderAndNothingHidden) {
    Hud(R"({"name": "Back", "components": [)" + At(0, 0, 100, 100) + R"(, {"type": "Image", "color": [1, 0, 0, 1]}]},
        {"name": "Hidden", "active": false, "children": [{"name": "Inside", "components": [)" +
        At(0, 0, 10, 10) +
        R"(, {"type": "Image", "color": [0, 1, 0, 1]}]}]},
        {"name": "Off", "components": [)" +
        At(0, 0, 10, 10) + R"(, {"type": "Image", "enabled": false, "color": [1, 1, 0, 1]}]},
        {"name": "Clear", "components": [)" +
        At(0, 0, 10, 10) + R"(, {"type": "Image", "color": [1, 1, 1, 0]}]},
        {"name": "Front", "components": [)" +
        At(50, 50, 100, 100) + R"(, {"type": "Image", "color": [0, 0, 1, 1]}]})");
    Build();
    std::vector<Color> colours = QuadColours();
    // Only Back and Front remain: an inactive parent hides its child, a disabled image is skipped
    // and zero alpha draws nothing.
    ASSERT_EQ(colours.size(), 2u);
    EXPECT_EQ(colours[0], (Color{1, 0, 0, 1}));
    EXPECT_EQ(colours[1], (Color{0, 0, 1, 1}));
    Find("HUD/Hidden").SetActive(true);
    Build();
    // Three quads, not five, also shows that the second build did not append to the first.
    EXPECT_EQ(QuadColours().size(), 3u);
}

TEST_F(HudBuilderTests, ASliderFillsUpToItsValueInItsImagesColour) {
    Hud(R"({"name": "Stamina", "components": [)" + At(10, 20, 200, 10) +
        R"(, {"type": "Image", "color": [1, 0.5, 0, 1]},
        {"type": "Slider", "minValue": 0, "maxValue": 100, "value": 25}]})");
    Build();
    const auto& v = list.vertices();
    ASSERT_EQ(v.size(), 8u);  // track and fill; the image is the slider's
    EXPECT_FLOAT_EQ(v[0].x, 10);
    EXPECT_FLOAT_EQ(v[1].x, 210);
    // Vertex 5 is the second corner of the fill quad. Value 25 in the range 0 to 100 gives 10 +
    // 200 * 0.25 = 60.
    EXPECT_FLOAT_EQ(v[5].x, 60);  // a quarter of 200, from x = 10
    EXPECT_FLOAT_EQ(v[4].r, 1.0f);
    EXPECT_LT(v[0].r, 1.0f);  // the track is dimmed
}

// Code pins elements to screen points by their transform (the screen markers do).
TEST_F(HudBuilderTests, AnElementsTransformPositionMovesItInPixels) {
    Hud(R"({"name": "Marker", "transform": {"position": [300, 120, 0]}, "components": [)" + At(0, 0, 20, 20) +
        R"(, {"type": "Image", "color": [1, 1, 1, 1]}]})");
    Build();
    ASSERT_EQ(list.vertices().size(), 4u);
    EXPECT_FLOAT_EQ(list.vertices()[0].x, 300);
    EXPECT_FLOAT_EQ(list.vertices()[0].y, 120);
}

TEST_F(HudBuilderTests, LabelsAreAlignedInTheirBoxAndBadSizesDrawNothing) {
    Hud(R"({"name": "Left", "components": [)" + At(100, 100, 400, 60) +
        R"(, {"type": "MeshText", "text": "Days", "fontSize": 30, "alignment": 3}]},
        {"name": "Right", "components": [)" +
        At(100, 200, 400, 60) + R"(, {"type": "Text", "text": "Days", "fontSize": 30, "alignment": 5}]})");
    Build();
    ASSERT_FALSE(list.vertices().empty());
    float leftMin = 1e9f, rightMax = -1e9f, rightMin = 1e9f;
    for (const HudVertex& v : list.vertices()) {
        // The boxes span y 100 to 160 and 200 to 260, so y = 200 tells the two labels apart.
        if (v.y < 200)
            leftMin = std::fmin(leftMin, v.x);
        else
            rightMax = std::fmax(rightMax, v.x), rightMin = std::fmin(rightMin, v.x);
    }
    // The slack of 6 pixels allows for the blank space a glyph has beside its ink.
    EXPECT_NEAR(leftMin, 100, 6);
    EXPECT_NEAR(rightMax, 500, 6);
    // The box's middle is x = 300, so text that starts beyond it was moved right and not just
    // stretched to the edge.
    EXPECT_GT(rightMin, 300);
    for (float bad : {0.0f, -12.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        // Both labels get the bad size, because one good label would still fill the list.
        for (const char* path : {"HUD/Left", "HUD/Right"}) Find(path).GetComponent<TextElement>()->fontSize = bad;
        EXPECT_NO_THROW(Build()) << bad;
        EXPECT_TRUE(list.vertices().empty()) << bad;
    }
    // Sizes past what a glyph bitmap is drawn at are scaled up, not refused.
    Find("HUD/Left").GetComponent<TextElement>()->fontSize = 5000;
    // Right still has the infinite size from the last round, so these vertices come from Left
    // alone.
    EXPECT_NO_THROW(Build());
    EXPECT_FALSE(list.vertices().empty());
}

}  // namespace
