#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/ui/TextElement.h"

namespace platform {

class GlyphAtlas;
struct FontLibrarySettings;

/// One glyph to draw: pixels with y up, relative to the bottom-left of the text's box, and the
/// glyph's texels in the atlas (row 0 at the top).
struct TextQuad {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    Color color;
};

/// What a laid-out text measures.
struct TextMetrics {
    float width = 0;   ///< pixels, widest line
    float height = 0;  ///< pixels
    int glyphs = 0;
    int missingGlyphs = 0;  ///< characters no font could draw (drawn as boxes)
};

/// The window's text: rich-text tags, bidirectional layout and shaping through the engine's
/// TextRenderer, and a glyph atlas for the GPU. Layouts are cached per label (by `key`) and
/// rebuilt only when the label's text or size changes.
class HudText {
public:
    /// Fonts as FontLibrary finds them (fontconfig, or QUILLMOOR_FONTS).
    HudText();
    explicit HudText(const FontLibrarySettings& fonts);
    ~HudText();
    HudText(const HudText&) = delete;
    HudText& operator=(const HudText&) = delete;

    /// Appends the glyph quads of `text` laid out in a `boxWidth` x `boxHeight` box (pixels)
    /// with the label's alignment. Sizes are pixels; labels above 256 px are drawn from 256 px
    /// glyphs scaled up. A size that is not a positive finite number draws nothing.
    TextMetrics Build(const void* key, const std::string& text, float fontSize, float boxWidth, float boxHeight,
                      TextAlignment alignment, Color color, std::vector<TextQuad>& out);
    /// Lays out without drawing (uncached).
    TextMetrics Measure(const std::string& text, float fontSize);

    GlyphAtlas& atlas();
    int FaceCount() const;
    /// Drops cached layouts no label asked for in the last `frames` calls of EndFrame.
    void EndFrame(int frames = 300);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
