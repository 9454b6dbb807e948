/*
 * Mirrors a glyph atlas in one GL texture, made on the first Update and uploaded again only when
 * the atlas's revision differs from the last one copied. Callers must bind the returned texture
 * themselves, as a call that finds nothing new can leave another one bound.
 */
#include "platform/window/GlyphTexture.h"

#include <epoxy/gl.h>

#include "platform/render/GlyphAtlas.h"

namespace platform {

GlyphTexture::~GlyphTexture() {
    if (texture_ != 0) glDeleteTextures(1, &texture_);
}

unsigned GlyphTexture::Update(const GlyphAtlas& atlas) {
    if (texture_ == 0) {
        glGenTextures(1, &texture_);
        glBindTexture(GL_TEXTURE_2D, texture_);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // Colour reads as 1 and alpha as the stored red byte, so tinted text needs no shader of
        // its own.
        const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
        glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    }
    if (revision_ == atlas.revision()) return texture_;
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // New storage is made only for a new size; otherwise the whole atlas is written over the old
    // texels.
    if (size_ != atlas.size()) {
        size_ = atlas.size();
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, size_, size_, 0, GL_RED, GL_UNSIGNED_BYTE, atlas.texels().data());
    } else {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, size_, size_, GL_RED, GL_UNSIGNED_BYTE, atlas.texels().data());
    }
    revision_ = atlas.revision();
    return texture_;
}

}  // namespace platform
