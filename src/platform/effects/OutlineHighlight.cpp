/*
 * Exposes the highlight switch, colour and width to the reflection table by member name, with
 * Component as the base.
 */
#include "platform/effects/OutlineHighlight.h"

#include "platform/core/TypeRegistry.h"

namespace platform {

void OutlineHighlight::Reflect(TypeBuilder<OutlineHighlight>& t) {
    t.Base<Component>()
        .Field("highlighted", &OutlineHighlight::highlighted)
        .Field("outlineColor", &OutlineHighlight::outlineColor)
        .Field("outlineWidth", &OutlineHighlight::outlineWidth);
}

}  // namespace platform
