/*
 * Tests text from UTF-8 bytes to pixels: Layout splits lines, orders and shapes the glyphs and
 * gives their positions, and Draw blends their cached bitmaps into an image. Glyphs are stored in
 * screen order within a line, and each one's cluster is the byte offset of its source text, which
 * is how tests tie a glyph back to a letter. Vertical positions grow downwards. The fonts are
 * shared by the suite, while each test gets a new renderer with an empty glyph cache.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>

#include "platform/render/FontLibrary.h"
#include "platform/render/TextRenderer.h"

namespace platform {
namespace {

constexpr float kSize = 24.0f;
constexpr Rgba kRed{255, 0, 0, 255};

/// One font library for the whole suite: loading faces is the slow part.
class TextRendererTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { fonts_ = std::make_unique<FontLibrary>(); }
    // This runs after the last test object is gone, so no renderer still refers to the library.
    static void TearDownTestSuite() { fonts_.reset(); }

    void SetUp() override {
        if (fonts_->Empty()) GTEST_SKIP() << "no font found through QUILLMOOR_FONTS or fontconfig";
        renderer_ = std::make_unique<TextRenderer>(*fonts_);
    }

    // Gives the first glyph that starts at this byte. The reference points into the layout, so the
    // layout must outlive it. An offset in the middle of a character, or one merged into a
    // ligature, may have no glyph, and the exception then fails the test.
    static const PositionedGlyph& GlyphAt(const TextLayout& layout, std::uint32_t byteOffset) {
        for (const PositionedGlyph& g : layout.glyphs) {
            if (g.cluster == byteOffset) return g;
        }
        throw std::logic_error("no glyph for byte " + std::to_string(byteOffset));
    }

    static std::vector<std::uint32_t> GlyphIds(const TextLayout& layout) {
        std::vector<std::uint32_t> ids;
        for (const PositionedGlyph& g : layout.glyphs) ids.push_back(g.glyphIndex);
        return ids;
    }

    static inline std::unique_ptr<FontLibrary> fonts_;
    std::unique_ptr<TextRenderer> renderer_;
};

struct Phrase {
    const char* language;
    const char* text;
};

constexpr Phrase kHudPhrases[] = {
    {"English", "Days Left"},     {"Indonesian", "Hari Tersisa"}, {"Malay", "Hari Lagi"},
    {"Russian", "Осталось дней"}, {"Arabic", "الأيام المتبقية"},  {"Chinese", "剩余天数"},
};

TEST_F(TextRendererTest, HudPhrasesInEveryLanguageLayOutAndDraw) {
    // The margin leaves room for stray ink. In an image of the exact size such ink would be
    // clipped, and the outside count could never rise.
    constexpr int kMargin = 8;
    for (const Phrase& phrase : kHudPhrases) {
        SCOPED_TRACE(phrase.language);
        const TextLayout layout = renderer_->Layout(phrase.text, kSize);
        EXPECT_EQ(layout.missingGlyphs, 0);
        ASSERT_FALSE(layout.glyphs.empty());
        ASSERT_GT(layout.width, 0.0f);
        ASSERT_GT(layout.height, 0.0f);
        EXPECT_GT(layout.baseline, 0.0f);
        EXPECT_LT(layout.baseline, layout.height);

        Bitmap image(static_cast<int>(std::ceil(layout.width)) + 2 * kMargin,
                     static_cast<int>(std::ceil(layout.height)) + 2 * kMargin);
        renderer_->Draw(layout, image, kMargin, kMargin, kRed);

        int inside = 0;
        int outside = 0;
        for (int y = 0; y < image.Height(); ++y) {
            for (int x = 0; x < image.Width(); ++x) {
                const Rgba p = image.At(x, y);
                if (p.a == 0) continue;
                // On a transparent image the colour stays exact; only alpha carries coverage.
                EXPECT_EQ(p.r, 255);
                EXPECT_EQ(p.g, 0);
                // One pixel of slack on each side allows for soft edges and rounding.
                const bool inBox = x >= kMargin - 1 && x <= kMargin + layout.width + 1 && y >= kMargin - 1 &&
                                   y <= kMargin + layout.height + 1;
                ++(inBox ? inside : outside);
            }
        }
        EXPECT_GT(inside, 30);
        EXPECT_EQ(outside, 0);
    }
}

TEST_F(TextRendererTest, LatinRunsLeftToRight) {
    const TextLayout layout = renderer_->Layout("Days", kSize);
    ASSERT_EQ(layout.glyphs.size(), 4u);
    ASSERT_EQ(layout.lines.size(), 1u);
    EXPECT_FALSE(layout.lines[0].rightToLeft);
    for (std::size_t i = 1; i < layout.glyphs.size(); ++i) {
        // These letters are one byte each, so the byte offset equals the glyph's index.
        EXPECT_EQ(layout.glyphs[i].cluster, i);
        EXPECT_GT(layout.glyphs[i].x, layout.glyphs[i - 1].x);
    }
    EXPECT_FLOAT_EQ(layout.glyphs[0].y, layout.baseline);
}

TEST_F(TextRendererTest, ArabicRunsRightToLeft) {
    const std::string text = "الأيام المتبقية";
    const TextLayout layout = renderer_->Layout(text, kSize);
    ASSERT_EQ(layout.lines.size(), 1u);
    EXPECT_TRUE(layout.lines[0].rightToLeft);
    // The highest byte offset belongs to the last letter read, which must lie to the left of the
    // first one.
    const auto last = std::max_element(layout.glyphs.begin(), layout.glyphs.end(),
                                       [](const auto& a, const auto& b) { return a.cluster < b.cluster; });
    EXPECT_GT(GlyphAt(layout, 0).x, last->x);
    // Screen order is the reverse of reading order.
    for (std::size_t i = 1; i < layout.glyphs.size(); ++i) {
        // Equal offsets are allowed because several glyphs may come from one cluster.
        EXPECT_LE(layout.glyphs[i].cluster, layout.glyphs[i - 1].cluster);
    }
}

TEST_F(TextRendererTest, ArabicLettersJoinIntoContextualForms) {
    const std::string text = "الأيام المتبقية";
    const TextLayout joined = renderer_->Layout(text, kSize);

    // Each letter laid out alone gives its isolated form.
    std::set<std::uint32_t> isolated;
    std::size_t letters = 0;
    for (std::size_t i = 0; i < text.size();) {
        // This text holds only ASCII spaces and Arabic letters, which take two bytes in UTF-8, so
        // the first byte is enough to tell the length.
        const std::size_t length = (static_cast<unsigned char>(text[i]) < 0x80) ? 1 : 2;
        const std::string letter = text.substr(i, length);
        i += length;
        if (letter == " ") continue;
        ++letters;
        for (std::uint32_t id : GlyphIds(renderer_->Layout(letter, kSize))) isolated.insert(id);
    }
    int contextual = 0;
    // A glyph that no letter gives on its own must be a joined form or a ligature.
    for (std::uint32_t id : GlyphIds(joined)) contextual += isolated.count(id) == 0 ? 1 : 0;
    // There are 14 letters, so at least 8 glyphs must differ from the isolated forms.
    EXPECT_GT(contextual, static_cast<int>(letters) / 2);
    // Lam followed by alef with hamza becomes one ligature glyph.
    EXPECT_LT(joined.glyphs.size(), letters + 1);
}

TEST_F(TextRendererTest, NumbersAndLatinInsideArabicKeepTheirOwnOrder) {
    // "العدد 42": five letters of two bytes, a space at 10, digits at bytes 11 and 12.
    const TextLayout numbers = renderer_->Layout("العدد 42", kSize);
    EXPECT_TRUE(numbers.lines[0].rightToLeft);
    EXPECT_LT(GlyphAt(numbers, 11).x, GlyphAt(numbers, 12).x);
    EXPECT_LT(GlyphAt(numbers, 12).x, GlyphAt(numbers, 0).x);

    // "مرحبا Quill": the Latin word reads left to right, to the left of the Arabic.
    const TextLayout latin = renderer_->Layout("مرحبا Quill", kSize);
    EXPECT_TRUE(latin.lines[0].rightToLeft);
    // The five Arabic letters and the space take bytes 0 to 10, so the Latin word is bytes 11 to
    // 15.
    for (std::uint32_t b = 11; b < 15; ++b) EXPECT_LT(GlyphAt(latin, b).x, GlyphAt(latin, b + 1).x);
    EXPECT_LT(GlyphAt(latin, 15).x, GlyphAt(latin, 0).x);

    // In English, an Arabic word flips only itself, and a number after it belongs to the
    // Arabic stretch: "Day 3 <word reversed>".
    const TextLayout english = renderer_->Layout("Day مرحبا 3", kSize);
    EXPECT_FALSE(english.lines[0].rightToLeft);
    // The Arabic word is bytes 4 to 13 and the digit is byte 15. From left to right the screen
    // shows byte 0, the digit, the last Arabic letter at 12 and the first one at 4.
    EXPECT_LT(GlyphAt(english, 0).x, GlyphAt(english, 15).x);
    EXPECT_LT(GlyphAt(english, 15).x, GlyphAt(english, 12).x);
    EXPECT_LT(GlyphAt(english, 12).x, GlyphAt(english, 4).x);
}

TEST_F(TextRendererTest, CharactersNoFontHasCountAsMissing) {
    struct Case {
        const char* text;
        int missing;
    };
    const Case cases[] = {
        {"\U0010FFFD", 1},
        {"A\U0010FFFDB", 1},
        {"\U0010FFFD剩余\U0010FFFD", 2},
        {"Days Left", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The count is per character: the third case has one missing on each side of two Han
        // characters and gives 2.
        EXPECT_EQ(renderer_->Layout(c.text, kSize).missingGlyphs, c.missing);
    }
}

TEST_F(TextRendererTest, EmptyTextLaysOutToNothing) {
    const TextLayout layout = renderer_->Layout("", kSize);
    EXPECT_EQ(layout.width, 0.0f);
    EXPECT_EQ(layout.height, 0.0f);
    EXPECT_TRUE(layout.glyphs.empty());
    EXPECT_EQ(layout.missingGlyphs, 0);

    Bitmap image(4, 4);
    // Drawing an empty layout is allowed and leaves the new image as it was, fully transparent.
    renderer_->Draw(layout, image, 0, 0, kRed);
    for (const Rgba& p : image.Pixels()) EXPECT_EQ(p, Rgba{});
}

TEST_F(TextRendererTest, NewlinesStartLines) {
    const TextLayout one = renderer_->Layout("Days", kSize);
    const TextLayout two = renderer_->Layout("Days\nLeft longer", kSize);
    ASSERT_EQ(two.lines.size(), 2u);
    const TextLine& first = two.lines[0];
    const TextLine& second = two.lines[1];
    // Baselines are measured down from the top, so the second line has the larger value.
    EXPECT_GT(second.baseline, first.baseline + kSize * 0.8f);
    // A second line adds exactly one baseline step to the height, with no extra padding.
    EXPECT_NEAR(two.height, one.height + (second.baseline - first.baseline), 0.01f);
    EXPECT_FLOAT_EQ(two.width, second.width);
    EXPECT_FLOAT_EQ(two.glyphs[second.firstGlyph].x, two.glyphs[0].x);
    EXPECT_FLOAT_EQ(two.glyphs[second.firstGlyph].y, second.baseline);
    // Offsets count from the start of the whole text, not of the line: "Days" and the newline are
    // 5 bytes.
    EXPECT_EQ(two.glyphs[second.firstGlyph].cluster, 5u);

    const TextLayout windows = renderer_->Layout("Days\r\nLeft longer", kSize);
    // The carriage return must leave no glyph behind, not even a missing one.
    EXPECT_EQ(GlyphIds(windows), GlyphIds(two));
    // A newline at the end opens an empty second line.
    EXPECT_EQ(renderer_->Layout("Days\n", kSize).lines.size(), 2u);
}

TEST_F(TextRendererTest, RightToLeftLinesAlignRight) {
    const TextLayout layout = renderer_->Layout("سلام\nالأيام المتبقية", kSize);
    ASSERT_EQ(layout.lines.size(), 2u);
    const TextLine& shortLine = layout.lines[0];
    // The first line must be the shorter one, or its right edge would meet the layout's width
    // without any alignment.
    ASSERT_LT(shortLine.width, layout.width);
    // Glyphs are in screen order, so the last one of the line is the rightmost even in
    // right-to-left text.
    const PositionedGlyph& rightmost = layout.glyphs[shortLine.firstGlyph + shortLine.glyphCount - 1];
    EXPECT_NEAR(rightmost.x + rightmost.advance, layout.width, 0.01f);
}

TEST_F(TextRendererTest, InvalidUtf8ShowsReplacementCharacters) {
    const std::vector<std::uint32_t> replacement = GlyphIds(renderer_->Layout("\uFFFD", kSize));
    // The replacement character must be a single glyph, because its index is the reference for
    // every case below.
    ASSERT_EQ(replacement.size(), 1u);
    struct Case {
        std::string bytes;
        std::size_t replacements;
    };
    // A valid start that is cut off counts as one error. A byte that cannot start a sequence, or
    // cannot follow the one before it, is an error of its own: after 0xed the byte 0xa0 is not
    // allowed, so all three bytes are replaced separately.
    const Case cases[] = {
        {"\xff", 1},              // never a UTF-8 byte
        {"\xe5\x89", 1},          // cut-off three-byte sequence
        {"\xc0\xaf", 2},          // overlong '/': a bad lead and a stray continuation
        {"\xed\xa0\x80", 3},      // a surrogate half, which UTF-8 may not carry
        {"\xf4\x90\x80\x80", 4},  // past U+10FFFF
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes.size());
        const TextLayout layout = renderer_->Layout(c.bytes, kSize);
        EXPECT_EQ(layout.glyphs.size(), c.replacements);
        for (const PositionedGlyph& g : layout.glyphs) {
            EXPECT_EQ(g.glyphIndex, replacement[0]);
            // Replacements keep offsets inside the input, so a caller can still map them back to
            // the text.
            EXPECT_LT(g.cluster, c.bytes.size());
        }
    }
    EXPECT_EQ(renderer_->Layout("A\xffz", kSize).glyphs.size(), 3u);
    // A cut-off sequence must not swallow the letter after it.
    const TextLayout cut = renderer_->Layout(
        "\xe5\x89"
        "A",
        kSize);
    ASSERT_EQ(cut.glyphs.size(), 2u);
    // Both bytes of the cut-off sequence belong to the one replacement, so the letter starts at
    // byte 2.
    EXPECT_EQ(cut.glyphs[1].cluster, 2u);
    EXPECT_EQ(cut.glyphs[1].glyphIndex, renderer_->Layout("A", kSize).glyphs[0].glyphIndex);
}

TEST_F(TextRendererTest, DrawingIsClippedToTheImage) {
    const TextLayout layout = renderer_->Layout("剩余天数 Days", kSize);
    Bitmap image(16, 16);
    const int w = static_cast<int>(layout.width);
    const int h = static_cast<int>(layout.height);
    // The cases put the text's middle on the image corner, start it inside, and place it wholly to
    // the left or below. The INT_MAX and INT_MIN positions check that adding glyph offsets does
    // not wrap round into the image.
    struct Case {
        int x;
        int y;
        bool touches;
    };
    const Case cases[] = {
        {-w / 2, -h / 2, true},    {8, 8, true}, {-w - 50, 0, false}, {0, 100, false}, {INT_MAX, INT_MAX, false},
        {INT_MIN, INT_MIN, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        // Ink from the case before would otherwise count as drawn.
        image.Fill({});
        renderer_->Draw(layout, image, c.x, c.y, kRed);
        const bool drawn = std::any_of(image.Pixels().begin(), image.Pixels().end(), [](Rgba p) { return p.a > 0; });
        EXPECT_EQ(drawn, c.touches);
    }
}

TEST_F(TextRendererTest, BlendsOverWhatIsAlreadyThere) {
    const TextLayout layout = renderer_->Layout("Days", kSize);
    const int w = static_cast<int>(std::ceil(layout.width));
    const int h = static_cast<int>(std::ceil(layout.height));

    Bitmap black(w, h, {0, 0, 0, 255});
    renderer_->Draw(layout, black, 0, 0, {255, 255, 255, 255});
    int brightest = 0;
    for (const Rgba& p : black.Pixels()) {
        // Drawing over an opaque image must leave it opaque, even where a glyph covers a pixel
        // only in part.
        EXPECT_EQ(p.a, 255);
        EXPECT_TRUE(p.r == p.g && p.g == p.b);
        brightest = std::max<int>(brightest, p.r);
    }
    // Some pixel is fully covered, and there the text colour must arrive exactly, without rounding
    // down to 254.
    EXPECT_EQ(brightest, 255);

    Bitmap clear(w, h);
    renderer_->Draw(layout, clear, 0, 0, {255, 0, 0, 128});
    int strongest = 0;
    for (const Rgba& p : clear.Pixels()) strongest = std::max<int>(strongest, p.a);
    // On a clear image full coverage gives the colour's own alpha, so 128 is both reached and
    // never passed.
    EXPECT_EQ(strongest, 128);

    Bitmap untouched(w, h, {1, 2, 3, 4});
    renderer_->Draw(layout, untouched, 0, 0, {255, 255, 255, 0});
    // A colour with zero alpha changes nothing, not even the colour channels of a nearly clear
    // pixel.
    for (const Rgba& p : untouched.Pixels()) EXPECT_EQ(p, (Rgba{1, 2, 3, 4}));
}

TEST_F(TextRendererTest, GlyphBitmapsAreCachedPerFaceGlyphAndSize) {
    const TextLayout layout = renderer_->Layout("Days Left 剩余", kSize);
    Bitmap image(256, 64);
    renderer_->Draw(layout, image, 0, 0, kRed);
    const std::size_t warm = renderer_->CachedGlyphCount();
    EXPECT_GT(warm, 0u);

    // This overload writes into the caller's layout. The same text at the same size must find all
    // its bitmaps in the cache, so the count stays put.
    TextLayout again;
    renderer_->Layout("Days Left 剩余", kSize, again);
    renderer_->Draw(again, image, 0, 0, kRed);
    EXPECT_EQ(renderer_->CachedGlyphCount(), warm);

    const PositionedGlyph& d = layout.glyphs[0];
    const GlyphBitmap& bitmap = renderer_->Glyph(d.faceId, d.glyphIndex, kSize);
    // The same address shows that the bitmap was stored, not drawn again.
    EXPECT_EQ(&renderer_->Glyph(d.faceId, d.glyphIndex, kSize), &bitmap);
    EXPECT_GT(bitmap.width, 0);
    EXPECT_GT(bitmap.height, 0);
    EXPECT_GT(bitmap.top, 0);
    // Coverage is one byte per pixel, with no padding at the end of a row.
    EXPECT_EQ(bitmap.coverage.size(), static_cast<std::size_t>(bitmap.width * bitmap.height));

    // Another size makes a new cache entry. The first reference is read again below, so adding
    // entries must not move the old ones.
    const GlyphBitmap& larger = renderer_->Glyph(d.faceId, d.glyphIndex, kSize * 2);
    EXPECT_NE(&larger, &bitmap);
    EXPECT_GT(larger.height, bitmap.height);
}

TEST_F(TextRendererTest, BadArgumentsAreRefused) {
    // NaN needs its own case because every ordered comparison with it is false, so a plain test
    // for size <= 0 would let it through. 1e9 is finite but too large.
    for (float size :
         {0.0f, -3.0f, 1e9f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        SCOPED_TRACE(size);
        EXPECT_THROW(renderer_->Layout("Days", size), std::invalid_argument);
        EXPECT_THROW(renderer_->Glyph(0, 1, size), std::invalid_argument);
    }
    // Ids start at 0, so each count is the first value out of range.
    EXPECT_THROW(renderer_->Glyph(fonts_->FaceCount(), 1, kSize), std::out_of_range);
    EXPECT_THROW(renderer_->Glyph(0, fonts_->Face(0).GlyphCount(), kSize), std::out_of_range);
}

TEST_F(TextRendererTest, ReusedLayoutMatchesAFreshOne) {
    TextLayout reused;
    // The first text is longer and has two lines, so anything left over from it would show up in
    // the comparison with the fresh layout.
    renderer_->Layout("الأيام المتبقية\nDays Left", kSize, reused);
    renderer_->Layout("剩余天数", kSize, reused);
    const TextLayout fresh = renderer_->Layout("剩余天数", kSize);
    EXPECT_EQ(GlyphIds(reused), GlyphIds(fresh));
    EXPECT_EQ(reused.lines.size(), 1u);
    EXPECT_FLOAT_EQ(reused.width, fresh.width);
    EXPECT_FLOAT_EQ(reused.height, fresh.height);
}

}  // namespace
}  // namespace platform
