/*
 * Combines RectTransform layout with the Transform's world position, and decides whether a
 * component counts as shown.
 */
#include "platform/ui/UiGeometry.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace platform {

Rect UiGeometry::ScreenRect(const GameObject& object, float screenWidth, float screenHeight) {
    Vector3 offset = object.transform().position();
    Rect r;
    if (auto* rt = object.GetComponent<RectTransform>()) r = rt->ScreenRect(screenWidth, screenHeight);
    // With a rectangle starting at x = 910, a world x of 30 moves it to 940.
    r.x += offset.x;
    r.y += offset.y;
    return r;
}

bool UiGeometry::Visible(const Component& component) {
    return component.enabled && !component.isDestroyed() && component.gameObject().activeInHierarchy();
}

}  // namespace platform
