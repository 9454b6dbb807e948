#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/Bitmap.h"
#include "platform/render/FontFace.h"

namespace platform {

class FontLibrary;

/// A glyph placed in a layout. Coordinates are pixels from the layout box's top-left corner,
/// x to the right, y down; (x, y) is the glyph's pen position on its line's baseline.
struct PositionedGlyph {
    int faceId = 0;
    std::uint32_t glyphIndex = 0;  ///< 0 is tofu: no face had the character
    float x = 0.0f;
    float y = 0.0f;
    float advance = 0.0f;       ///< pixels
    std::uint32_t cluster = 0;  ///< byte offset in the UTF-8 text of the first character drawn
};

/// One line of a layout; glyphs[firstGlyph, firstGlyph + glyphCount) in screen order.
struct TextLine {
    std::size_t firstGlyph = 0;
    std::size_t glyphCount = 0;
    float width = 0.0f;        ///< pixels
    float baseline = 0.0f;     ///< pixels from the box's top
    bool rightToLeft = false;  ///< the paragraph direction; such lines are aligned to the right
};

struct TextLayout {
    std::vector<PositionedGlyph> glyphs;
    std::vector<TextLine> lines;
    float pixelSize = 0.0f;  ///< the size laid out for; Draw renders at this size
    float width = 0.0f;      ///< pixels, the widest line
    float height = 0.0f;     ///< pixels, top of the first line to the bottom of the last
    float baseline = 0.0f;   ///< pixels from the top to the first line's baseline
    int missingGlyphs = 0;   ///< characters no face could draw
};

/// Lays out and draws HUD text in any of the game's languages: bidirectional reordering,
/// per-script runs, font fallback, shaping, and a glyph bitmap cache.
/// Layout allocates; keep a layout while its text is unchanged. Draw allocates nothing once
/// the glyphs it needs are cached.
class TextRenderer {
public:
    /// `fonts` must outlive the renderer.
    explicit TextRenderer(FontLibrary& fonts);
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    /// Invalid UTF-8 lays out as U+FFFD; '\n' (or "\r\n") starts a new line. Throws
    /// std::invalid_argument unless 0 < pixelSize <= 4096.
    TextLayout Layout(const std::string& utf8, float pixelSize);
    /// As above, reusing `out`'s storage.
    void Layout(const std::string& utf8, float pixelSize, TextLayout& out);

    /// Blends the text into `target` with its top-left at pixel (x, y) (y down), clipped to
    /// the image. The colour's alpha scales the glyph coverage.
    void Draw(const TextLayout& layout, Bitmap& target, int x, int y, Rgba colour);

    /// The cached bitmap of one glyph, rendering it on first use; the reference stays valid
    /// for the renderer's lifetime. A glyph the font cannot render is an empty bitmap.
    /// Throws std::out_of_range for an unknown face or a glyph index past the face's glyphs.
    const GlyphBitmap& Glyph(int faceId, std::uint32_t glyphIndex, float pixelSize);
    std::size_t CachedGlyphCount() const { return glyphs_.size(); }

private:
    struct Scratch;
    struct GlyphKey {
        int faceId = 0;
        std::uint32_t glyphIndex = 0;
        long size = 0;  // 26.6 fixed-point pixels, so sizes that render alike share an entry
        bool operator==(const GlyphKey&) const = default;
    };
    struct GlyphKeyHash {
        std::size_t operator()(const GlyphKey& k) const;
    };

    void LayoutLine(std::size_t lineStart, std::size_t lineEnd, float pixelSize, TextLayout& out);

    FontLibrary& fonts_;
    std::unique_ptr<Scratch> scratch_;
    std::unordered_map<GlyphKey, GlyphBitmap, GlyphKeyHash> glyphs_;
};

}  // namespace platform
