/*
 * Packs solid test bitmaps into a glyph atlas by key and checks the two ways it makes room:
 * growing, which keeps slots and texels, and starting afresh at the maximum size, which raises the
 * generation.
 */
#include <gtest/gtest.h>

#include "platform/render/FontFace.h"
#include "platform/render/GlyphAtlas.h"

using namespace platform;

namespace {

GlyphBitmap Solid(int w, int h, std::uint8_t value) {
    GlyphBitmap b;
    b.width = w;
    b.height = h;
    b.coverage.assign(static_cast<size_t>(w * h), value);
    return b;
}

// Edges that only touch do not overlap: a slot ending at x = 20 and one starting at 20 are
// neighbours.
bool Overlap(const AtlasSlot& a, const AtlasSlot& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

TEST(GlyphAtlasTests, GlyphsGetTheirOwnTexelsAndKeepThemAsTheAtlasGrows) {
    GlyphAtlas atlas(64, 256);
    std::vector<AtlasSlot> slots;
    // The value is k + 1, so every glyph differs from the others and from a zero texel.
    for (std::uint64_t k = 0; k < 40; ++k)
        slots.push_back(atlas.Place(k, Solid(20, 12, static_cast<std::uint8_t>(k + 1))));
    EXPECT_GT(atlas.size(), 64);  // 40 glyphs of 20 x 12 do not fit 64 x 64
    // Growing keeps the generation, so slots handed out earlier stay valid.
    EXPECT_EQ(atlas.generation(), 1u);
    for (size_t i = 0; i < slots.size(); ++i) {
        for (size_t j = i + 1; j < slots.size(); ++j) ASSERT_FALSE(Overlap(slots[i], slots[j])) << i << " " << j;
        const AtlasSlot& s = slots[i];
        ASSERT_LE(s.x + s.width, atlas.size());
        ASSERT_LE(s.y + s.height, atlas.size());
        // Growing copied the old texels along: each glyph still reads as itself.
        EXPECT_EQ(atlas.texels()[static_cast<size_t>(s.y * atlas.size() + s.x)], i + 1) << i;
    }
    EXPECT_EQ(atlas.Place(3, Solid(1, 1, 0)).x, slots[3].x);  // placed once, found after
}

TEST(GlyphAtlasTests, AFullAtlasStartsAfreshInsteadOfRunningOut) {
    GlyphAtlas atlas(32, 32);
    std::uint64_t before = atlas.generation();
    // Twenty glyphs need 2880 texels and the atlas has 1024, so it must start over at least once.
    for (std::uint64_t k = 0; k < 20; ++k) atlas.Place(k, Solid(12, 12, 9));
    EXPECT_GT(atlas.generation(), before);
    EXPECT_EQ(atlas.size(), 32);
    // Empty and oversized bitmaps neither crash nor write outside the atlas.
    EXPECT_EQ(atlas.Place(100, GlyphBitmap{}).width, 0);
    const AtlasSlot& huge = atlas.Place(101, Solid(500, 500, 1));
    EXPECT_LE(huge.x + huge.width, 32);
    EXPECT_LE(huge.y + huge.height, 32);
}

}  // namespace
