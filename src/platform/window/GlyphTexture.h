#pragma once
#include <cstdint>

namespace platform {

class GlyphAtlas;

/// The GL copy of the glyph atlas: an 8-bit texture read as white with the coverage in alpha.
class GlyphTexture {
public:
    GlyphTexture() = default;
    ~GlyphTexture();
    GlyphTexture(const GlyphTexture&) = delete;
    GlyphTexture& operator=(const GlyphTexture&) = delete;

    /// Uploads what changed since the last call and returns the texture.
    unsigned Update(const GlyphAtlas& atlas);

private:
    unsigned texture_ = 0;
    int size_ = 0;
    std::uint64_t revision_ = 0;
};

}  // namespace platform
