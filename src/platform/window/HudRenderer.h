#pragma once
#include <memory>

namespace platform {

class DrawList;
class GlProgram;
class GlyphAtlas;
class GlyphTexture;
class TextureCache;

/// Draws a DrawList over the frame with OpenGL, blended, in list order.
class HudRenderer {
public:
    HudRenderer(TextureCache& textures, GlyphTexture& glyphs);
    ~HudRenderer();
    HudRenderer(const HudRenderer&) = delete;
    HudRenderer& operator=(const HudRenderer&) = delete;

    void Draw(const DrawList& list, const GlyphAtlas& atlas, int width, int height);

private:
    TextureCache& textures_;
    GlyphTexture& glyphs_;
    std::unique_ptr<GlProgram> program_;
    unsigned vao_ = 0, vbo_ = 0, ibo_ = 0;
    unsigned disc_ = 0;     // soft round disc for the on-screen controls
    unsigned sampler_ = 0;  // HUD images never repeat, whatever the texture's own wrap
};

}  // namespace platform
