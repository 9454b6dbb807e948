/*
 * Exposes the glitch intensity to the reflection table, with Component as base.
 */
#include "platform/effects/DigitalGlitch.h"

#include "platform/core/TypeRegistry.h"

namespace platform {

void DigitalGlitch::Reflect(TypeBuilder<DigitalGlitch>& t) {
    t.Base<Component>().Field("intensity", &DigitalGlitch::intensity);
}

}  // namespace platform
