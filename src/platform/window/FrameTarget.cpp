/*
 * Owns an off-screen frame buffer that is created on the first Bind and given new storage only
 * when the size changes. A frame goes from Bind through the drawing to Present, which scales it
 * onto the window, or to Read, which copies it to memory; both need an earlier Bind. Present ends
 * with the window's framebuffer bound, so drawing into the target again takes a new Bind.
 */
#include "platform/window/FrameTarget.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace platform {

FrameTarget::~FrameTarget() {
    if (framebuffer_ != 0) glDeleteFramebuffers(1, &framebuffer_);
    if (colour_ != 0) glDeleteTextures(1, &colour_);
    if (depth_ != 0) glDeleteRenderbuffers(1, &depth_);
}

void FrameTarget::Bind(int width, int height) {
    // A zero-sized attachment would make the framebuffer incomplete. The minimum of 1 also makes
    // the first call differ from the stored 0 x 0, so it allocates.
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (framebuffer_ == 0) {
        glGenFramebuffers(1, &framebuffer_);
        glGenTextures(1, &colour_);
        glGenRenderbuffers(1, &depth_);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    if (width != width_ || height != height_) {
        // A texture, so the camera effects can read the picture back.
        glBindTexture(GL_TEXTURE_2D, colour_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            throw std::runtime_error("the frame buffer of " + std::to_string(width) + " x " + std::to_string(height) +
                                     " pixels cannot be made");
        // Stored only after the check, so a size that failed is tried again on the next call
        // instead of passing for allocated.
        width_ = width;
        height_ = height;
    }
    glViewport(0, 0, width_, height_);
}

void FrameTarget::Present(int windowWidth, int windowHeight) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glViewport(0, 0, windowWidth, windowHeight);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // The smaller ratio makes both sides fit. A 1280 x 720 frame in a 1920 x 1200 window gives
    // min(1.5, 1.67) = 1.5, so 1920 x 1080 with bars of 60 pixels above and below.
    float scale = std::min(static_cast<float>(windowWidth) / static_cast<float>(width_),
                           static_cast<float>(windowHeight) / static_cast<float>(height_));
    int w = static_cast<int>(static_cast<float>(width_) * scale),
        h = static_cast<int>(static_cast<float>(height_) * scale);
    int x = (windowWidth - w) / 2, y = (windowHeight - h) / 2;
    GLenum filter = (w == width_ && h == height_) ? GL_NEAREST : GL_LINEAR;
    glBlitFramebuffer(0, 0, width_, height_, x, y, x + w, y + h, GL_COLOR_BUFFER_BIT, filter);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void FrameTarget::Read(std::vector<std::uint8_t>& rgba) const {
    rgba.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // GL's rows start at the bottom; PNG rows at the top.
    const size_t row = static_cast<size_t>(width_) * 4;
    std::vector<std::uint8_t> swap(row);
    // Stops at half the height, or the rows would be swapped back. With 5 rows, 0 and 4 then 1 and
    // 3 change places and row 2 stays.
    for (int y = 0; y < height_ / 2; ++y) {
        std::uint8_t* a = rgba.data() + static_cast<size_t>(y) * row;
        std::uint8_t* b = rgba.data() + static_cast<size_t>(height_ - 1 - y) * row;
        std::memcpy(swap.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, swap.data(), row);
    }
    // Blending may have left other alpha values in the frame, which would show as transparency in
    // an image.
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
}

}  // namespace platform
