/*
 * Gathers HUD quads into one vertex array and one index array, cut into batches that share a
 * texture and sprite. Only the newest batch can grow, so drawing order is kept even when a texture
 * comes back later.
 */
#include "platform/render/DrawList.h"

namespace platform {

void DrawList::Clear() {
    vertices_.clear();
    indices_.clear();
    batches_.clear();
}

void DrawList::AddQuad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1, Color color,
                       HudTexture texture, const Sprite* sprite) {
    // Leaving before a batch is opened means that no batch stays without indices.
    if (color.a <= 0.0f) return;
    if (batches_.empty() || batches_.back().texture != texture || batches_.back().sprite != sprite)
        batches_.push_back({texture, sprite, static_cast<std::uint32_t>(indices_.size()), 0});
    auto base = static_cast<std::uint32_t>(vertices_.size());
    // (x0, y0) is the bottom-left corner on screen, which shows the bottom row of the texture.
    vertices_.push_back({x0, y0, u0, v1, color.r, color.g, color.b, color.a});
    vertices_.push_back({x1, y0, u1, v1, color.r, color.g, color.b, color.a});
    vertices_.push_back({x1, y1, u1, v0, color.r, color.g, color.b, color.a});
    vertices_.push_back({x0, y1, u0, v0, color.r, color.g, color.b, color.a});
    // Both triangles share the diagonal from base to base + 2: a second quad has base 4 and adds
    // 4, 5, 6 and 4, 6, 7.
    indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    batches_.back().indexCount += 6;
}

}  // namespace platform
