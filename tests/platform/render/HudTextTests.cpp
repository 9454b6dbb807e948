/*
 * Checks HUD text against real fonts: measuring finds a glyph for every translated phrase, and
 * building gives coloured quads that are aligned in their box and point into the atlas.
 */
#include <gtest/gtest.h>

#include "platform/render/GlyphAtlas.h"
#include "platform/render/HudText.h"
#include "platform/save/CsvReader.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

// Every phrase the game can show, in all six languages, must find its glyphs in some font.
TEST(HudTextTests, EveryTranslatedPhraseHasAllItsGlyphs) {
    HudText text;
    ASSERT_GT(text.FaceCount(), 0) << "no fonts found";
    auto rows = CsvReader::ReadFile(test_support::SourceDir() + "/content/localisation/translations.csv");
    ASSERT_GT(rows.size(), 1u);
    const std::vector<std::string>& header = rows[0].fields;
    // Row 0 is the header, used to name the column when a check fails, and column 0 is not
    // measured.
    for (size_t r = 1; r < rows.size(); ++r)
        for (size_t c = 1; c < rows[r].fields.size(); ++c) {
            const std::string& phrase = rows[r].fields[c];
            if (phrase.empty() || phrase == "-") continue;
            TextMetrics m = text.Measure(phrase, 24);
            EXPECT_EQ(m.missingGlyphs, 0) << header[c] << ": " << phrase;
            EXPECT_GT(m.width, 0.0f) << header[c] << ": " << phrase;
        }
}

TEST(HudTextTests, GlyphsComeOutInTheBoxWithAtlasTexels) {
    HudText text;
    std::vector<TextQuad> quads;
    int key = 0;
    TextMetrics m = text.Build(&key, "剩余天数 <color=#ff0000>5</color>", 32, 400, 100, TextAlignment::LowerRight,
                               {1, 1, 1, 1}, quads);
    // The tags produce no glyphs: four Han characters, a space and the digit make six glyphs and
    // five quads.
    ASSERT_EQ(static_cast<size_t>(m.glyphs), quads.size() + 1);  // the space has no bitmap
    for (const TextQuad& q : quads) {
        // Right alignment ends the text at x = 400, so it starts at 400 minus its width, give or
        // take a pixel.
        EXPECT_GE(q.x0, 400 - m.width - 1);
        EXPECT_LE(q.x1, 401);
        EXPECT_GE(q.y0, -12);  // descenders may dip under the baseline, not far
        // Texture coordinates are compared with the atlas size because they are in texels, not in
        // 0 to 1.
        EXPECT_LE(q.u1, text.atlas().size());
        EXPECT_GT(q.u1, q.u0);
    }
    // The tag colours only the digit, which is the last quad; the text before it keeps the colour
    // passed in.
    EXPECT_EQ(quads.back().color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(quads.front().color, (Color{1, 1, 1, 1}));
}

}  // namespace
