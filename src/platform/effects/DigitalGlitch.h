#pragma once
#include "platform/core/Component.h"

namespace platform {

/// Blocky digital glitch on the camera of its object, drawn while the component is enabled.
/// Kept as state headless; the window's renderer draws it.
class DigitalGlitch final : public Component {
public:
    float intensity = 0.2f;  ///< 0..1

    static void Reflect(TypeBuilder<DigitalGlitch>& t);
};

}  // namespace platform
