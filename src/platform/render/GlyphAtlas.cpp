/*
 * Packs glyph bitmaps into a square texture, left to right along shelves as tall as their tallest
 * glyph. Place returns a known slot or tries Allocate, calling Grow or Reset until the glyph fits,
 * and then copies the rows in. Growing keeps old slots where they were, while a reset drops them
 * all and raises the generation.
 */
#include "platform/render/GlyphAtlas.h"

#include <algorithm>
#include <cstring>

#include "platform/render/FontFace.h"

namespace platform {

namespace {
constexpr int kPadding = 1;  // texels between glyphs so linear filtering never bleeds a neighbour in
}

GlyphAtlas::GlyphAtlas(int initialSize, int maxSize)
    : size_(std::max(initialSize, 16)),
      maxSize_(std::max(maxSize, std::max(initialSize, 16))),
      texels_(static_cast<size_t>(size_) * static_cast<size_t>(size_), 0) {}

bool GlyphAtlas::Allocate(int width, int height, AtlasSlot& out) {
    // Closes the shelf when the glyph would pass the right edge. After a 12 texel high first
    // shelf, shelfY_ becomes 13 and the next glyphs start at y 14, leaving row 13 empty.
    if (shelfX_ + width + kPadding > size_) {
        shelfY_ += shelfHeight_ + kPadding;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    if (shelfY_ + height + kPadding > size_ || width + kPadding > size_) return false;
    out = {shelfX_ + kPadding, shelfY_ + kPadding, width, height};
    shelfX_ += width + kPadding;
    shelfHeight_ = std::max(shelfHeight_, height);
    return true;
}

void GlyphAtlas::Grow() {
    int bigger = size_ * 2;
    std::vector<std::uint8_t> texels(static_cast<size_t>(bigger) * static_cast<size_t>(bigger), 0);
    // The row stride changes with the size, so the rows are copied singly to keep every texel at
    // its old x and y.
    for (int row = 0; row < size_; ++row)
        std::memcpy(texels.data() + static_cast<size_t>(row) * static_cast<size_t>(bigger),
                    texels_.data() + static_cast<size_t>(row) * static_cast<size_t>(size_), static_cast<size_t>(size_));
    texels_.swap(texels);
    // The old shelves stay where they are; new glyphs go below them at full width.
    shelfY_ += shelfHeight_ + kPadding;
    shelfX_ = 0;
    shelfHeight_ = 0;
    size_ = bigger;
    ++revision_;
}

void GlyphAtlas::Reset() {
    std::fill(texels_.begin(), texels_.end(), 0);
    slots_.clear();
    shelfX_ = shelfY_ = shelfHeight_ = 0;
    ++generation_;
    ++revision_;
}

const AtlasSlot& GlyphAtlas::Place(std::uint64_t key, const GlyphBitmap& bitmap) {
    if (auto found = slots_.find(key); found != slots_.end()) return found->second;
    // Clipping to the current size less padding ensures that the glyph fits after a Reset, so the
    // loop below ends.
    int width = std::min(bitmap.width, size_ - 2 * kPadding);
    int height = std::min(bitmap.height, size_ - 2 * kPadding);
    AtlasSlot slot;
    if (width > 0 && height > 0 && !bitmap.coverage.empty()) {
        while (!Allocate(width, height, slot)) {
            if (size_ < maxSize_)
                Grow();
            else
                Reset();
        }
        for (int row = 0; row < height; ++row)
            std::memcpy(texels_.data() + static_cast<size_t>(slot.y + row) * static_cast<size_t>(size_) +
                            static_cast<size_t>(slot.x),
                        bitmap.coverage.data() + static_cast<size_t>(row) * static_cast<size_t>(bitmap.width),
                        static_cast<size_t>(width));
        ++revision_;
    }
    // Empty glyphs are stored too, with a zero-sized slot. The returned reference lasts until a
    // Reset clears the map.
    return slots_.emplace(key, slot).first->second;
}

}  // namespace platform
