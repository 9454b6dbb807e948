#pragma once
#include "platform/core/Component.h"
#include "platform/math/Color.h"

namespace platform {

/// Outlines its object while highlighted. Kept as state headless; the window's renderer draws it.
class OutlineHighlight final : public Component {
public:
    bool highlighted = false;
    Color outlineColor = Color::white();
    float outlineWidth = 2.0f;  ///< pixels

    static void Reflect(TypeBuilder<OutlineHighlight>& t);
};

}  // namespace platform
