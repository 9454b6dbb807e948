#pragma once
#include "platform/ui/RectTransform.h"

namespace platform {

class Component;
class GameObject;

/// Where UI elements sit on the screen, shared by the HUD drawing and the pointer.
struct UiGeometry {
    /// The element's rectangle in pixels (origin bottom-left): its RectTransform's rectangle,
    /// moved by its Transform's world position (x, y), which is how code pins an element to a
    /// screen point (screen markers write pixels there). Without a RectTransform: an empty
    /// rectangle at that point.
    static Rect ScreenRect(const GameObject& object, float screenWidth, float screenHeight);
    /// Enabled, not destroyed, and on an object active in the hierarchy.
    static bool Visible(const Component& component);
};

}  // namespace platform
