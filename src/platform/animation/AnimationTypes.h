#pragma once

namespace platform {

class TypeRegistry;

/// Registers the animator and its pose record.
/// Callers' duty: run it after RegisterCoreTypes.
void RegisterAnimationTypes(TypeRegistry& registry);

}  // namespace platform
