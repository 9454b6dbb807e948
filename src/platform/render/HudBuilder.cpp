/*
 * Walks the scene's components in order and turns each visible one into quads in the draw list.
 * Build picks the routine by component type and gets the pixel rectangle from UiGeometry. Images
 * and sliders add their quads directly; text goes through HudText, whose box-relative quads are
 * collected in quads_ and then shifted to the screen.
 */
#include "platform/render/HudBuilder.h"

#include <algorithm>

#include "platform/core/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextElement.h"
#include "platform/ui/UiGeometry.h"

namespace platform {

namespace {

constexpr float kTrackDim = 0.3f;  // track brightness against the fill

// Alpha is kept, so a track is darker than its fill but just as opaque.
Color Dim(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

void AddImage(const Image& image, const Rect& r, DrawList& out) {
    const Sprite* sprite = image.sprite.get();
    out.AddQuad(r.x, r.y, r.x + r.width, r.y + r.height, 0, 0, 1, 1, image.color,
                sprite ? HudTexture::Sprite : HudTexture::White, sprite);
}

void AddSlider(const Slider& slider, const Rect& r, DrawList& out) {
    const Image* image = slider.gameObject().GetComponent<Image>();
    Color fill = image ? image->color : Color{0.85f, 0.85f, 0.85f, 1.0f};
    Color track = image ? Dim(fill, kTrackDim) : Color{0.0f, 0.0f, 0.0f, 0.5f};
    const Sprite* sprite = image ? image->sprite.get() : nullptr;
    HudTexture texture = sprite ? HudTexture::Sprite : HudTexture::White;
    float span = slider.maxValue - slider.minValue;
    // A range of 0 to 200 with value 50 gives t = 0.25. A reversed range works as well, since both
    // differences change sign, and a zero range gives an empty fill instead of a division by zero.
    float t = span != 0.0f ? std::clamp((slider.value() - slider.minValue) / span, 0.0f, 1.0f) : 0.0f;
    out.AddQuad(r.x, r.y, r.x + r.width, r.y + r.height, 0, 0, 1, 1, track, texture, sprite);
    // Drawn after the track to lie on top. The texture is cut at t along with the width, so a
    // sprite is uncovered as the value rises and not squeezed.
    out.AddQuad(r.x, r.y, r.x + r.width * t, r.y + r.height, 0, 0, t, 1, fill, texture, sprite);
}

}  // namespace

void HudBuilder::AddText(const Component& label, float w, float h, DrawList& out) {
    // Build calls this only for Text and MeshText, which the unchecked cast relies on.
    const auto& t = static_cast<const TextElement&>(label);
    Rect r = UiGeometry::ScreenRect(label.gameObject(), w, h);
    quads_.clear();
    // The component's address is the cache key, so each label keeps its own layout between frames.
    text_.Build(&label, t.text, t.fontSize, r.width, r.height, t.alignment, t.color, quads_);
    for (const TextQuad& q : quads_)
        out.AddQuad(r.x + q.x0, r.y + q.y0, r.x + q.x1, r.y + q.y1, q.u0, q.v0, q.u1, q.v1, q.color,
                    HudTexture::Glyphs);
}

void HudBuilder::Build(Scene& scene, float w, float h, DrawList& out) {
    out.Clear();
    for (Component* c : scene.Ordered()) {
        if (!UiGeometry::Visible(*c)) continue;
        if (auto* image = dynamic_cast<Image*>(c)) {
            // A slider's image is its fill; the slider draws it.
            if (image->gameObject().GetComponent<Slider>() == nullptr)
                AddImage(*image, UiGeometry::ScreenRect(image->gameObject(), w, h), out);
        } else if (dynamic_cast<Text*>(c) != nullptr || dynamic_cast<MeshText*>(c) != nullptr) {
            AddText(*c, w, h, out);
        } else if (auto* slider = dynamic_cast<Slider*>(c)) {
            AddSlider(*slider, UiGeometry::ScreenRect(slider->gameObject(), w, h), out);
        }
    }
}

}  // namespace platform
