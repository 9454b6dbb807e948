/*
 * Puts Component and Transform into the global type registry, so lookups by name or type find
 * them.
 */
#include "platform/core/EngineTypes.h"

#include "platform/core/Component.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"

namespace platform {

void RegisterEngineTypes() {
    auto& r = TypeRegistry::Global();
    r.Register<Component>("Component");
    r.Register<Transform>("Transform");
}

} // namespace platform
