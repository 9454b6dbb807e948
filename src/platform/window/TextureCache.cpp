/*
 * Turns a sprite's path into a GL texture name, looking in a map first and decoding the file with
 * stb_image on a miss. Loads that fail leave an entry too, and share one lazily made white
 * texture. GL is called directly, so a context must be current, also when a filled cache is
 * destroyed.
 */
#include "platform/window/TextureCache.h"

#include <epoxy/gl.h>
#include <stb/stb_image.h>

#include "platform/core/ErrorReport.h"
#include "platform/ui/Sprite.h"

namespace platform {

TextureCache::~TextureCache() {
    // Several failed paths can hold the white texture, so it is skipped here and deleted once
    // below.
    for (auto& [path, texture] : textures_)
        if (texture != white_) glDeleteTextures(1, &texture);
    if (white_ != 0) glDeleteTextures(1, &white_);
}

unsigned TextureCache::White() {
    if (white_ == 0) {
        const unsigned char texel[4] = {255, 255, 255, 255};
        glGenTextures(1, &white_);
        glBindTexture(GL_TEXTURE_2D, white_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texel);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
    return white_;
}

unsigned TextureCache::Get(const Sprite& sprite) {
    if (auto found = textures_.find(sprite.path); found != textures_.end()) return found->second;
    int w = 0, h = 0, channels = 0;
    stbi_uc* pixels = stbi_load(sprite.path.c_str(), &w, &h, &channels, 4);
    if (pixels == nullptr) {
        errors_.Report("Renderer", "TextureError", sprite.path + ": " + stbi_failure_reason());
        // Storing the fallback under the path stops later calls from reading the file and
        // reporting it again.
        return textures_[sprite.path] = White();
    }
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    stbi_image_free(pixels);
    // Built from level 0, so it must follow the upload; the minifying filter below samples these
    // levels.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    return textures_[sprite.path] = texture;
}

}  // namespace platform
