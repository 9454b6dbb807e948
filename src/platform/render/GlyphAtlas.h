#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace platform {

struct GlyphBitmap;

/// Where one glyph bitmap sits in the atlas, in texels.
struct AtlasSlot {
    int x = 0, y = 0, width = 0, height = 0;
};

/// Packs glyph coverage bitmaps into one square 8-bit texture, row by row (shelves). When it
/// is full it doubles, up to `maxSize`; past that it starts afresh (`generation` grows, every
/// earlier slot is void) so a page of unusual text can never exhaust it.
class GlyphAtlas {
public:
    explicit GlyphAtlas(int initialSize = 1024, int maxSize = 4096);

    /// The slot of a glyph under `key` (any 64-bit id), copying `bitmap` in on first use.
    /// Empty bitmaps get an empty slot. Bitmaps larger than the whole atlas are clipped to it.
    const AtlasSlot& Place(std::uint64_t key, const GlyphBitmap& bitmap);

    int size() const { return size_; }
    const std::vector<std::uint8_t>& texels() const { return texels_; }  ///< size * size, row 0 at the top
    /// Grows on every change of the texels; the GL copy re-uploads when it differs.
    std::uint64_t revision() const { return revision_; }
    /// Grows whenever all slots were dropped; cached slots of an older generation are void.
    std::uint64_t generation() const { return generation_; }
    std::size_t glyphCount() const { return slots_.size(); }

private:
    bool Allocate(int width, int height, AtlasSlot& out);
    void Grow();
    void Reset();

    int size_;
    int maxSize_;
    std::vector<std::uint8_t> texels_;
    std::unordered_map<std::uint64_t, AtlasSlot> slots_;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
    std::uint64_t revision_ = 1;
    std::uint64_t generation_ = 1;
};

}  // namespace platform
