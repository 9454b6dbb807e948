#pragma once

namespace platform {

class TypeRegistry;

/// Registers the enemy AI event component.
/// Callers' duty: run it after RegisterCoreTypes.
void RegisterAiTypes(TypeRegistry& registry);

}  // namespace platform
