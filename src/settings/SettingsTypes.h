#pragma once

namespace platform {
class TypeRegistry;
}

/// Registers the settings manager and the settings screen components.
/// Callers' duty: run it after the engine modules.
void RegisterSettingsTypes(platform::TypeRegistry& registry);
