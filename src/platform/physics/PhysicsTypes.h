#pragma once

namespace platform {

class TypeRegistry;

/// Registers the collider, body and character controller components.
/// Callers' duty: run it after RegisterCoreTypes.
void RegisterPhysicsTypes(TypeRegistry& registry);

}  // namespace platform
