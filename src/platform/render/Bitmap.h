#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace platform {

/// One 8-bit RGBA pixel, not premultiplied.
struct Rgba {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;  ///< 0 transparent, 255 opaque

    constexpr bool operator==(const Rgba&) const = default;
};

/// An RGBA8 picture in memory; row 0 is the top row, as in a PNG file.
class Bitmap {
public:
    Bitmap() = default;
    /// Throws std::invalid_argument for a negative or overflowing size.
    Bitmap(int width, int height, Rgba fill = {});

    /// Reads any PNG as RGBA8. Throws std::runtime_error naming the path when the file is
    /// missing, unreadable or not an image.
    static Bitmap LoadPng(const std::string& path);
    /// Writes an RGBA8 PNG. Throws std::runtime_error naming the path when it cannot be written.
    void SavePng(const std::string& path) const;

    int Width() const { return width_; }    ///< pixels
    int Height() const { return height_; }  ///< pixels
    bool Empty() const { return pixels_.empty(); }

    /// No bounds check: callers clip (see Contains).
    Rgba& At(int x, int y) { return pixels_[Index(x, y)]; }
    const Rgba& At(int x, int y) const { return pixels_[Index(x, y)]; }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    /// Row-major, top row first, Width() pixels per row.
    std::span<Rgba> Pixels() { return pixels_; }
    std::span<const Rgba> Pixels() const { return pixels_; }

    void Fill(Rgba colour);

private:
    std::size_t Index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
    }

    int width_ = 0;
    int height_ = 0;
    std::vector<Rgba> pixels_;
};

}  // namespace platform
