/*
 * Exposes the glitch strengths to the reflection table under their member names, with Component as
 * the base type.
 */
#include "platform/effects/AnalogGlitch.h"

#include "platform/core/TypeRegistry.h"

namespace platform {

void AnalogGlitch::Reflect(TypeBuilder<AnalogGlitch>& t) {
    t.Base<Component>()
        .Field("scanLineJitter", &AnalogGlitch::scanLineJitter)
        .Field("verticalJump", &AnalogGlitch::verticalJump)
        .Field("horizontalShake", &AnalogGlitch::horizontalShake)
        .Field("colorDrift", &AnalogGlitch::colorDrift);
}

}  // namespace platform
