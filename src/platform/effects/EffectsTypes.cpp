/*
 * Registers the effect components under their class names; each names Component as its base, so
 * that type has to be registered earlier.
 */
#include "platform/effects/EffectsTypes.h"

#include "platform/core/TypeRegistry.h"
#include "platform/effects/AnalogGlitch.h"
#include "platform/effects/DigitalGlitch.h"
#include "platform/effects/OutlineHighlight.h"

namespace platform {

void RegisterEffectsTypes(TypeRegistry& r) {
    r.Register<OutlineHighlight>("OutlineHighlight");
    r.Register<AnalogGlitch>("AnalogGlitch");
    r.Register<DigitalGlitch>("DigitalGlitch");
}

}  // namespace platform
