#pragma once

namespace platform {

class TypeRegistry;

/// Registers Component and Transform, the bases of every component type.
/// Callers' duty: run it first; every other module derives from these.
void RegisterCoreTypes(TypeRegistry& registry);

}  // namespace platform
