#pragma once

namespace platform {
class TypeRegistry;
}

/// Registers the game's manager, its saved player data and the HUD helpers.
/// Callers' duty: run it after the engine modules.
void RegisterManagerTypes(platform::TypeRegistry& registry);
