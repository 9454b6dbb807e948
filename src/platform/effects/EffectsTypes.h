#pragma once

namespace platform {

class TypeRegistry;

/// Registers the outline and glitch effect components.
/// Callers' duty: run it after RegisterCoreTypes.
void RegisterEffectsTypes(TypeRegistry& registry);

}  // namespace platform
