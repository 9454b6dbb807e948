/*
 * Enters Component and Transform in the given registry, the general type ahead of the specific
 * one.
 */
#include "platform/core/CoreTypes.h"

#include "platform/core/Component.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"

namespace platform {

void RegisterCoreTypes(TypeRegistry& r) {
    r.Register<Component>("Component");
    r.Register<Transform>("Transform");
}

}  // namespace platform
