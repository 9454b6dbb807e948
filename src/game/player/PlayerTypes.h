#pragma once

namespace platform {
class TypeRegistry;
}

/// Registers the player's controller, hands, camera effects, text writer and viewpoints.
/// Callers' duty: run it after the engine modules.
void RegisterPlayerTypes(platform::TypeRegistry& registry);
