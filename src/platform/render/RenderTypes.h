#pragma once

namespace platform {

class TypeRegistry;

/// Registers the camera, mesh renderer, light and render settings components.
/// Callers' duty: run it after RegisterCoreTypes.
void RegisterRenderTypes(TypeRegistry& registry);

}  // namespace platform
