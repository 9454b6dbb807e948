#pragma once
#include <vector>

#include "platform/render/DrawList.h"
#include "platform/render/HudText.h"

namespace platform {

class Scene;

/// Turns the scene's screen-space UI into quads, in scene order (later on top): images (sprite
/// tinted by colour), legacy and mesh text labels and sliders, for every element that is
/// enabled on an object active in the hierarchy.
///
/// A slider draws a track and a fill up to its value, left to right; an Image on the slider's
/// object gives the fill colour (and its sprite), the track being the same colour dimmed, so a
/// stamina bar is an Image plus a Slider on one object. Toggles and buttons draw nothing of
/// their own: their images do (a toggle's check mark is the panel it shows while on).
class HudBuilder {
public:
    explicit HudBuilder(HudText& text) : text_(text) {}

    /// Rebuilds `out` for a screen of the given size in pixels.
    void Build(Scene& scene, float screenWidth, float screenHeight, DrawList& out);

private:
    void AddText(const Component& label, float w, float h, DrawList& out);
    HudText& text_;
    std::vector<TextQuad> quads_;
};

}  // namespace platform
