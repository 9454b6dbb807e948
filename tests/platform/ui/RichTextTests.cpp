/*
 * Checks how markup is split into plain text and per-byte colours. Parse fills a RichText from the
 * tagged input, after which ColorAt gives the colour of a byte in the plain text, combined with a
 * base colour.
 */
#include <gtest/gtest.h>

#include "platform/ui/RichText.h"

using namespace platform;

namespace {

TEST(RichTextTests, KnownTagsLeaveTheTextAndEverythingElseStays) {
    const std::pair<const char*, const char*> cases[] = {
        {"Days Left 5", "Days Left 5"},
        {"<b>Bold</b> and <i>slanted</i>", "Bold and slanted"},
        {"<size=40>big</size>", "big"},
        {"<color=#ff0000>red</color> rest", "red rest"},
        {"<color=red>named</color>", "named"},
        {"a < b and c > d", "a < b and c > d"},
        {"<unknown>kept</unknown>", "<unknown>kept</unknown>"},
        {"<color=#zzzzzz>bad colour</color>", "<color=#zzzzzz>bad colour"},  // a close with no open is dropped
        {"<b=1>not a style tag", "<b=1>not a style tag"},
        {"unclosed <color=#fff", "unclosed <color=#fff"},
        {"", ""},
    };
    // Reused for each case, so Parse has to replace the earlier result and not add to it.
    RichText r;
    for (const auto& [in, plain] : cases) {
        RichText::Parse(in, r);
        EXPECT_EQ(r.plain, plain) << in;
    }
}

TEST(RichTextTests, ColourTagsColourTheirBytesAndFadeWithTheLabel) {
    RichText r;
    RichText::Parse("A <color=#00ff0080>B<color=blue>C</color>D</color> E", r);
    // Positions count in the stripped text: B is byte 2, C is 3, D is 4 and E is 6.
    ASSERT_EQ(r.plain, "A BCD E");
    Color base{1, 1, 1, 0.5f};
    EXPECT_EQ(r.ColorAt(0, base), base);
    Color b = r.ColorAt(2, base);
    EXPECT_FLOAT_EQ(b.g, 1.0f);
    // The tag's alpha 0x80 is 128/255 and multiplies the label's 0.5, giving about 0.251. Blue
    // names no alpha, so C keeps 0.5.
    EXPECT_NEAR(b.a, 0.5f * 128.0f / 255.0f, 1e-6f);
    EXPECT_EQ(r.ColorAt(3, base), (Color{0, 0, 1, 0.5f}));
    EXPECT_FLOAT_EQ(r.ColorAt(4, base).g, 1.0f);  // back to the outer tag
    EXPECT_EQ(r.ColorAt(6, base), base);
}

}  // namespace
