#pragma once
#include <cstdint>
#include <vector>

namespace platform {

/// The frame at the game's resolution (a colour texture, depth and stencil), scaled onto the
/// window at the end: the game may ask for a resolution other than the window's.
class FrameTarget {
public:
    FrameTarget() = default;
    ~FrameTarget();
    FrameTarget(const FrameTarget&) = delete;
    FrameTarget& operator=(const FrameTarget&) = delete;

    /// Binds it for drawing, reallocating when the size changed.
    void Bind(int width, int height);
    /// Copies it onto the window's framebuffer, keeping its aspect (black bars where they differ).
    void Present(int windowWidth, int windowHeight);
    /// The frame's pixels, RGBA, top row first, fully opaque.
    void Read(std::vector<std::uint8_t>& rgba) const;

    /// The picture as a texture (for the camera effects).
    unsigned colourTexture() const { return colour_; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    unsigned framebuffer_ = 0, colour_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0;
};

}  // namespace platform
