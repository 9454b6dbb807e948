#pragma once
#include <cstdint>
#include <vector>

#include "platform/math/Color.h"

namespace platform {

class Sprite;

/// What a batch of HUD quads samples.
enum class HudTexture {
    White,   ///< plain colour
    Glyphs,  ///< the glyph atlas: coverage in alpha
    Disc,    ///< a soft round disc, for the on-screen controls
    Sprite,  ///< a sprite's PNG
};

/// One corner of a HUD quad: pixels with the origin at the bottom-left of the screen.
struct HudVertex {
    float x = 0, y = 0;
    float u = 0, v = 0;
    float r = 1, g = 1, b = 1, a = 1;
};

struct HudBatch {
    HudTexture texture = HudTexture::White;
    const Sprite* sprite = nullptr;  ///< for HudTexture::Sprite
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
};

/// Quads in drawing order, grouped into batches by texture. Reused from frame to frame, so it
/// allocates only while it grows.
class DrawList {
public:
    void Clear();
    /// A quad from (x0, y0) to (x1, y1) in pixels with texture coordinates (u0, v0)..(u1, v1),
    /// v growing downwards in the texture as images are stored.
    void AddQuad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1, Color color,
                 HudTexture texture, const Sprite* sprite = nullptr);
    void AddRect(float x0, float y0, float x1, float y1, Color color) {
        AddQuad(x0, y0, x1, y1, 0, 0, 1, 1, color, HudTexture::White);
    }

    const std::vector<HudVertex>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    const std::vector<HudBatch>& batches() const { return batches_; }
    bool empty() const { return batches_.empty(); }

private:
    std::vector<HudVertex> vertices_;
    std::vector<std::uint32_t> indices_;
    std::vector<HudBatch> batches_;
};

}  // namespace platform
