#pragma once
#include <span>

#include "platform/core/TypeRegistry.h"

namespace quillmoor_app {

/// The game's module tables in start-up order, after the engine's: localisation, then the
/// manager, player, items, adverts and settings, then the nodes that name their components, then
/// the sandbox's demo components. A new game module folder with types adds its function here.
std::span<const platform::TypeModule> GameModules();

/// Registers every engine type, then every game type, into `registry`. Idempotent. Throws
/// platform::TypeRegistrationError (the message says the fix) when the tables disagree; start-up
/// stops on it.
void RegisterAllTypes(platform::TypeRegistry& registry = platform::TypeRegistry::Global());

}  // namespace quillmoor_app
