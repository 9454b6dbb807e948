#pragma once
#include "platform/core/Component.h"
#include "platform/ui/ILayoutElement.h"

namespace platform {

/// Sizes set by the designer; -1 leaves a size to others.
class LayoutElement final : public Component, public ILayoutElement {
public:
    float minWidthValue = -1, minHeightValue = -1;
    float preferredWidthValue = -1, preferredHeightValue = -1;
    float flexibleWidthValue = -1, flexibleHeightValue = -1;
    int priority = 1;

    float minWidth() const override { return minWidthValue; }
    float minHeight() const override { return minHeightValue; }
    float preferredWidth() const override { return preferredWidthValue; }
    float preferredHeight() const override { return preferredHeightValue; }
    float flexibleWidth() const override { return flexibleWidthValue; }
    float flexibleHeight() const override { return flexibleHeightValue; }
    int layoutPriority() const override { return priority; }
    bool layoutEnabled() const override { return isActiveAndEnabled(); }

    static void Reflect(TypeBuilder<LayoutElement>& t);
};

/// The layout query: among the enabled layout items on an object, the value of the highest
/// priority wins, the larger on a tie; negative values are ignored. No opinion gives `fallback`.
struct LayoutUtility {
    enum class Size { MinWidth, MinHeight, PreferredWidth, PreferredHeight, FlexibleWidth, FlexibleHeight };
    static float Get(const GameObject& object, Size size, float fallback = 0.0f);
};

}  // namespace platform
