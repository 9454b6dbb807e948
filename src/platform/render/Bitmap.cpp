/*
 * Moves RGBA pixels between memory and PNG files through stb. Loading and saving both rely on one
 * tightly packed buffer of four bytes per pixel, so a whole image passes in one call. Each sized
 * construction, loading included, goes through PixelCount before the pixels are allocated.
 */
#include "platform/render/Bitmap.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <stdexcept>

namespace platform {

namespace {

static_assert(sizeof(Rgba) == 4, "Bitmap hands its pixels to stb as packed RGBA bytes");

constexpr int kChannels = 4;

struct StbFree {
    void operator()(unsigned char* p) const { stbi_image_free(p); }
};

std::size_t PixelCount(int width, int height) {
    if (width < 0 || height < 0) {
        throw std::invalid_argument("Bitmap size must not be negative: " + std::to_string(width) + "x" +
                                    std::to_string(height));
    }
    // Keep the byte count within int as well: stb's writer takes strides as int.
    const auto limit = static_cast<std::size_t>(std::numeric_limits<int>::max()) / kChannels;
    // Dividing the limit keeps the test itself from overflowing, and a zero width skips the
    // division. The limit is 536870911 pixels: at width 65536, height 8191 passes and 8192 throws.
    if (width != 0 && static_cast<std::size_t>(height) > limit / static_cast<std::size_t>(width)) {
        throw std::invalid_argument("Bitmap size too large: " + std::to_string(width) + "x" + std::to_string(height));
    }
    return static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
}

}  // namespace

Bitmap::Bitmap(int width, int height, Rgba fill)
    : width_(width), height_(height), pixels_(PixelCount(width, height), fill) {}

Bitmap Bitmap::LoadPng(const std::string& path) {
    int width = 0;
    int height = 0;
    int channelsInFile = 0;
    // Requesting kChannels makes stb convert grey or RGB files to RGBA, whatever channelsInFile
    // reports. The deleter releases stb's buffer even when the Bitmap constructor below throws.
    std::unique_ptr<unsigned char, StbFree> data(stbi_load(path.c_str(), &width, &height, &channelsInFile, kChannels));
    if (!data) {
        const char* reason = stbi_failure_reason();
        throw std::runtime_error("Cannot load image '" + path + "': " + (reason ? reason : "unknown error"));
    }
    Bitmap image(width, height);
    std::memcpy(image.pixels_.data(), data.get(), image.pixels_.size() * sizeof(Rgba));
    return image;
}

void Bitmap::SavePng(const std::string& path) const {
    if (Empty()) {
        // stb would write nothing and report failure without a reason; say what is wrong.
        throw std::runtime_error("Cannot save image '" + path + "': the image is empty");
    }
    // The last argument is the byte distance between rows, which PixelCount's limit keeps within
    // int.
    const int ok = stbi_write_png(path.c_str(), width_, height_, kChannels, pixels_.data(), width_ * kChannels);
    if (ok == 0) {
        throw std::runtime_error("Cannot save image '" + path + "': the file could not be written");
    }
}

void Bitmap::Fill(Rgba colour) { std::fill(pixels_.begin(), pixels_.end(), colour); }

}  // namespace platform
