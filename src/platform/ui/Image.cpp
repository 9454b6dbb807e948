/*
 * Reads and writes an image's size through the RectTransform on the same object; Image holds no
 * size of its own.
 */
#include "platform/ui/Image.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/RectTransform.h"

namespace platform {

// This is sizeDelta alone, so when the anchors lie apart their span is not included.
Vector2 Image::size() const {
    auto* rt = gameObject().GetComponent<RectTransform>();
    return rt ? rt->sizeDelta : Vector2{};
}

void Image::SetSize(float width, float height) {
    auto* rt = gameObject().GetComponent<RectTransform>();
    // The added component's default anchors coincide, so its sizeDelta is the full size.
    if (rt == nullptr) rt = gameObject().AddComponent<RectTransform>();
    rt->SetSize(width, height);
}

void Image::Reflect(TypeBuilder<Image>& t) {
    t.Base<Component>()
        .Field("sprite", &Image::sprite)
        .Field("color", &Image::color)
        .Field("spriteSwapShortcuts", &Image::spriteSwapShortcuts)
        .Property("size", [](const Image& i) { return i.size(); });
}

}  // namespace platform
