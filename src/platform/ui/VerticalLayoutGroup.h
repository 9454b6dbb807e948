#pragma once
#include "platform/core/Component.h"

namespace platform {

template <class T>
class TypeBuilder;

/// Stacks the active children that have a RectTransform from the top of this element downwards,
/// in child order, so pop-ups added to a HUD area never cover each other and close up when one
/// is switched off. Each child keeps its horizontal placement; its height is its preferred
/// height from the layout query, else its own rectangle's height.
class VerticalLayoutGroup final : public Component {
public:
    float spacing = 8.0f;     ///< pixels between two children
    float paddingTop = 0.0f;  ///< pixels above the first child

    /// Places the children; runs every frame, after the children were added or switched.
    void Update() override;
    void Arrange();

    static void Reflect(TypeBuilder<VerticalLayoutGroup>& t);
};

}  // namespace platform
