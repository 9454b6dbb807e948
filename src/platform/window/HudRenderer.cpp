/*
 * Draws a prepared list of textured, coloured triangles over the current framebuffer, with one
 * draw call per batch. Draw uploads all vertices and indices at once, refreshes the glyph texture,
 * then goes through the batches in list order, picking a texture and a UV scale for each. With the
 * depth test off, that order alone decides what covers what. All batches share one shader, which
 * multiplies the vertex colour by the texel.
 */
#include "platform/window/HudRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "platform/math/Matrix4.h"
#include "platform/render/DrawList.h"
#include "platform/render/GlyphAtlas.h"
#include "platform/window/GlProgram.h"
#include "platform/window/GlyphTexture.h"
#include "platform/window/TextureCache.h"

namespace platform {

namespace {

// uUvScale turns the texel coordinates of glyph batches into the 0..1 range and is 1 for the rest.
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uProjection;
uniform float uUvScale;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv * uUvScale;
    vColor = aColor;
    gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
}
)";

const char* kFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = vColor * texture(uTexture, vUv); }
)";

constexpr int kDiscSize = 128;

unsigned MakeDisc() {
    std::vector<unsigned char> texels(kDiscSize * kDiscSize);
    const float c = (kDiscSize - 1) * 0.5f;
    for (int y = 0; y < kDiscSize; ++y)
        for (int x = 0; x < kDiscSize; ++x) {
            // d is 1 at a radius of 63.5 texels. At 62.5 texels from the centre a is (1 - 62.5 /
            // 63.5) * 63.5 = 1, at 63 it is 0.5, and from 63.5 outwards it is 0.
            float d = std::hypot(static_cast<float>(x) - c, static_cast<float>(y) - c) / c;
            // Solid inside, a one-texel soft edge, so scaled discs stay round and smooth.
            float a = std::clamp((1.0f - d) * c, 0.0f, 1.0f);
            texels[static_cast<size_t>(y * kDiscSize + x)] = static_cast<unsigned char>(a * 255.0f);
        }
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kDiscSize, kDiscSize, 0, GL_RED, GL_UNSIGNED_BYTE, texels.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    return texture;
}

}  // namespace

HudRenderer::HudRenderer(TextureCache& textures, GlyphTexture& glyphs)
    : textures_(textures), glyphs_(glyphs), program_(std::make_unique<GlProgram>(kVertex, kFragment, "hud")) {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // The vertex array records the index buffer, so this bind must come while the array is bound;
    // Draw then gets the buffer back with the array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    const auto stride = static_cast<GLsizei>(sizeof(HudVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(HudVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(HudVertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(HudVertex, r)));
    glBindVertexArray(0);
    disc_ = MakeDisc();
    // A sampler overrides the wrap and filter settings of whichever texture is bound, so the
    // textures' own settings need not be changed for the HUD.
    glGenSamplers(1, &sampler_);
    glSamplerParameteri(sampler_, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(sampler_, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(sampler_, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glSamplerParameteri(sampler_, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
}

HudRenderer::~HudRenderer() {
    glDeleteSamplers(1, &sampler_);
    glDeleteTextures(1, &disc_);
    glDeleteBuffers(1, &ibo_);
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
}

void HudRenderer::Draw(const DrawList& list, const GlyphAtlas& atlas, int width, int height) {
    if (list.empty() || width <= 0 || height <= 0) return;
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha takes GL_ONE for the source so an opaque target stays opaque: alpha 0.5 over 1 gives
    // 0.5 + 0.5 = 1, where GL_SRC_ALPHA would give 0.25 + 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program_->Use();
    Matrix4 projection = Matrix4::Ortho(static_cast<float>(width), static_cast<float>(height));
    glUniformMatrix4fv(program_->Uniform("uProjection"), 1, GL_FALSE, projection.m.data());
    glUniform1i(program_->Uniform("uTexture"), 0);
    const int uvScale = program_->Uniform("uUvScale");
    glBindVertexArray(vao_);
    // Unlike the index buffer, the array buffer binding is not part of the vertex array, so it is
    // set again for the upload.
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices().size() * sizeof(HudVertex)),
                 list.vertices().data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.indices().size() * sizeof(std::uint32_t)),
                 list.indices().data(), GL_STREAM_DRAW);
    glActiveTexture(GL_TEXTURE0);
    glBindSampler(0, sampler_);
    const unsigned glyphs = glyphs_.Update(atlas);
    for (const HudBatch& b : list.batches()) {
        unsigned texture = textures_.White();
        float scale = 1.0f;
        switch (b.texture) {
            case HudTexture::White:
                break;
            case HudTexture::Glyphs:
                texture = glyphs;
                // In an atlas of 512 texels a side, u = 128 becomes 0.25.
                scale = 1.0f / static_cast<float>(atlas.size());
                break;
            case HudTexture::Disc:
                texture = disc_;
                break;
            case HudTexture::Sprite:
                // A sprite batch without a sprite falls back to white, so it shows in its plain
                // vertex colour.
                texture = b.sprite != nullptr ? textures_.Get(*b.sprite) : textures_.White();
                break;
        }
        glUniform1f(uvScale, scale);
        glBindTexture(GL_TEXTURE_2D, texture);
        // With an index buffer bound the pointer argument is a byte offset: firstIndex 6 gives 24.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<std::size_t>(b.firstIndex) * sizeof(std::uint32_t)));
    }
    // A sampler left on unit 0 would override the settings of textures drawn there later.
    glBindSampler(0, 0);
    glBindVertexArray(0);
}

}  // namespace platform
