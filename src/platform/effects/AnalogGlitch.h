#pragma once
#include "platform/core/Component.h"

namespace platform {

/// Analog-video glitch on the camera of its object, drawn while the component is enabled.
/// Kept as state headless; the window's renderer draws it. Strengths are 0..1.
class AnalogGlitch final : public Component {
public:
    float scanLineJitter = 0.2f;
    float verticalJump = 0.05f;
    float horizontalShake = 0.05f;
    float colorDrift = 0.2f;

    static void Reflect(TypeBuilder<AnalogGlitch>& t);
};

}  // namespace platform
