#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

/// A rasterised glyph: 8-bit coverage, row-major, top row first, `width` bytes per row.
struct GlyphBitmap {
    int width = 0;                       ///< pixels
    int height = 0;                      ///< pixels
    int left = 0;                        ///< pixels from the pen position to the bitmap's left edge
    int top = 0;                         ///< pixels from the baseline up to the bitmap's top row
    std::vector<std::uint8_t> coverage;  ///< 0 empty .. 255 fully covered
};

/// One glyph out of the shaper, in the order it is drawn (left to right on screen).
struct ShapedGlyph {
    std::uint32_t glyphIndex = 0;  ///< 0 is the font's .notdef (tofu)
    std::uint32_t cluster = 0;     ///< index into the text passed to Shape of the first character drawn
    float xAdvance = 0.0f;         ///< pixels
    float xOffset = 0.0f;          ///< pixels, right of the pen
    float yOffset = 0.0f;          ///< pixels, above the baseline
};

/// Vertical metrics of a face at one size.
struct FontMetrics {
    float ascender = 0.0f;   ///< pixels above the baseline
    float descender = 0.0f;  ///< pixels below the baseline (positive)
    float lineGap = 0.0f;    ///< pixels between one line's descender and the next one's ascender
};

/// One font face loaded from a file: code point coverage, shaping and rasterising.
/// Not thread-safe: shaping and rasterising reuse buffers and the face's current size.
/// Sizes are pixels and the caller keeps them in 0 < size <= 4096 (TextRenderer checks).
class FontFace {
public:
    /// Throws std::runtime_error naming the path when the file is missing or not a font.
    explicit FontFace(const std::string& path, int faceIndex = 0);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    const std::string& Path() const;
    const std::string& FamilyName() const;
    std::uint32_t GlyphCount() const;
    /// True when the face's character map has the code point.
    bool HasCodepoint(char32_t codepoint) const;

    FontMetrics Metrics(float pixelSize);

    /// Shapes text[runStart, runStart + runLength) and appends the glyphs to `out`. The whole
    /// `text` is context, so letters at the run's edges join as they do in the full line.
    /// `script` is an ISO 15924 tag ('Arab', 'Latn'...), 0 to let the shaper guess.
    void Shape(const char32_t* text, std::size_t textLength, std::size_t runStart, std::size_t runLength,
               bool rightToLeft, std::uint32_t script, float pixelSize, std::vector<ShapedGlyph>& out);

    /// Renders one glyph into `out` (reusing its storage). False when the glyph cannot be
    /// rendered; `out` is then empty.
    bool Rasterise(std::uint32_t glyphIndex, float pixelSize, GlyphBitmap& out);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
