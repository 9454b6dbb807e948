/*
 * Computes an element's pixel rectangle from its anchors, pivot and size, working down from the
 * screen or the nearest ancestor that has a RectTransform.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"

namespace platform {

Rect RectTransform::ScreenRect(float screenWidth, float screenHeight) const {
    Rect parent{0, 0, screenWidth, screenHeight};
    // Ancestors without a RectTransform are skipped. The first one found resolves its own
    // ancestors by recursion, so the loop must stop there.
    for (Transform* p = transform().parent(); p != nullptr; p = p->parent())
        if (auto* rt = p->gameObject().GetComponent<RectTransform>()) {
            parent = rt->ScreenRect(screenWidth, screenHeight);
            break;
        }
    float minX = parent.x + parent.width * anchorMin.x, maxX = parent.x + parent.width * anchorMax.x;
    float minY = parent.y + parent.height * anchorMin.y, maxY = parent.y + parent.height * anchorMax.y;
    float w = maxX - minX + sizeDelta.x, h = maxY - minY + sizeDelta.y;
    // On a 1920-pixel-wide screen with the default anchors, pivot and size, anchoredPosition.x =
    // 10 puts the pivot at 960 + 10 = 970 and the left edge at 970 - 50 = 920.
    float px = minX + (maxX - minX) * pivot.x + anchoredPosition.x;
    float py = minY + (maxY - minY) * pivot.y + anchoredPosition.y;
    return {px - w * pivot.x, py - h * pivot.y, w, h};
}

void RectTransform::Reflect(TypeBuilder<RectTransform>& t) {
    t.Base<Component>()
        .Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("anchoredPosition", &RectTransform::anchoredPosition)
        .Field("sizeDelta", &RectTransform::sizeDelta);
}

}  // namespace platform
