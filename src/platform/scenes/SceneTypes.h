#pragma once

namespace platform {

class TypeRegistry;

/// Registers the loading screen and scene loader button components.
/// Callers' duty: run it after RegisterCoreTypes and RegisterUiTypes.
void RegisterSceneTypes(TypeRegistry& registry);

}  // namespace platform
