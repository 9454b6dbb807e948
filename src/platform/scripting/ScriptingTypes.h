#pragma once

namespace platform {

class TypeRegistry;

/// Registers the visual-scripting runtime: node bases, lists, properties and the built-in nodes.
/// Callers' duty: run it after RegisterCoreTypes and RegisterAudioTypes; every module with nodes runs after it.
void RegisterScriptingTypes(TypeRegistry& registry);

}  // namespace platform
