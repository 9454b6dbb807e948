#include "platform/ui/VerticalLayoutGroup.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"

namespace platform {

void VerticalLayoutGroup::Update() { Arrange(); }

void VerticalLayoutGroup::Arrange() {
    float offset = paddingTop;
    Transform& self = transform();
    for (int i = 0; i < self.childCount(); ++i) {
        GameObject& child = self.GetChild(i)->gameObject();
        auto* rect = child.GetComponent<RectTransform>();
        if (rect == nullptr || !child.activeSelf() || rect->isDestroyed()) continue;
        // Pinned to the group's top edge with the pivot on the child's own top edge, so the
        // offset is the stack height above it whatever the template's anchors were.
        rect->anchorMin.y = 1.0f;
        rect->anchorMax.y = 1.0f;
        rect->pivot.y = 1.0f;
        rect->anchoredPosition.y = -offset;
        float height = LayoutUtility::Get(child, LayoutUtility::Size::PreferredHeight, -1.0f);
        if (height < 0.0f) height = rect->sizeDelta.y;
        offset += height + spacing;
    }
}

void VerticalLayoutGroup::Reflect(TypeBuilder<VerticalLayoutGroup>& t) {
    t.Base<Component>()
        .Field("spacing", &VerticalLayoutGroup::spacing)
        .Field("paddingTop", &VerticalLayoutGroup::paddingTop)
        .Op("Arrange", &VerticalLayoutGroup::Arrange);
}

}  // namespace platform
