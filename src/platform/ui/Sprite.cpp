/*
 * Builds a Sprite from an image file's size, without decoding its pixels, and hands that function
 * to Assets as the loader.
 */
#include "platform/ui/Sprite.h"

#include <stb/stb_image.h>

#include <stdexcept>

#include "platform/core/Assets.h"

namespace platform {

std::shared_ptr<Sprite> Sprite::Load(const std::string& fullPath) {
    int w = 0, h = 0, channels = 0;
    // Zero means failure, including a file that cannot be opened.
    if (stbi_info(fullPath.c_str(), &w, &h, &channels) == 0)
        throw std::runtime_error(fullPath + ": not an image (" + std::string(stbi_failure_reason()) + ")");
    auto sprite = std::make_shared<Sprite>();
    sprite->path = fullPath;
    sprite->width = w;
    sprite->height = h;
    return sprite;
}

void Sprite::RegisterLoader() { Assets::RegisterLoader<Sprite>(&Sprite::Load); }

}  // namespace platform
