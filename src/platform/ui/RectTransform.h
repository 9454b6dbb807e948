#pragma once
#include "platform/core/Component.h"
#include "platform/math/Vector2.h"

namespace platform {

/// A screen rectangle in pixels, origin bottom-left.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    bool Contains(Vector2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
};

/// Screen-space placement of a UI element relative to its parent's rectangle (the screen when
/// no parent has one).
class RectTransform final : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};  ///< 0..1 of the parent rectangle
    Vector2 anchorMax{0.5f, 0.5f};  ///< 0..1 of the parent rectangle
    Vector2 pivot{0.5f, 0.5f};      ///< 0..1 of this rectangle
    Vector2 anchoredPosition;       ///< pixels from the anchors to the pivot
    Vector2 sizeDelta{100, 100};    ///< pixels added to the anchors' span

    /// This element's rectangle on a screen of the given size.
    Rect ScreenRect(float screenWidth, float screenHeight) const;
    /// Width and height when the anchors coincide (the usual HUD case).
    void SetSize(float width, float height) { sizeDelta = {width, height}; }

    static void Reflect(TypeBuilder<RectTransform>& t);
};

}  // namespace platform
