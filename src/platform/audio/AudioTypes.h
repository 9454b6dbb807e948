#pragma once

namespace platform {

class TypeRegistry;

/// Registers the audio source component.
/// Callers' duty: run it after RegisterCoreTypes.
void RegisterAudioTypes(TypeRegistry& registry);

}  // namespace platform
