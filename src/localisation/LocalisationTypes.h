#pragma once

namespace platform {
class TypeRegistry;
}

/// Registers the translation components, the translation asset loader and the loading-screen texts.
/// Callers' duty: run it after the engine modules.
void RegisterLocalisationTypes(platform::TypeRegistry& registry);
