#pragma once

namespace platform {

class TypeRegistry;

/// Registers the UI components and the sprite asset loader.
/// Callers' duty: run it after RegisterCoreTypes.
void RegisterUiTypes(TypeRegistry& registry);

}  // namespace platform
