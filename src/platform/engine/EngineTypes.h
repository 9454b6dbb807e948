#pragma once
#include <span>

#include "platform/core/TypeRegistry.h"

namespace platform {

/// Every engine module's registration table, in start-up order: core first (the bases of every
/// component), then the modules, each after the modules its types derive from. A new module folder
/// with types adds its function here, after the modules it builds on.
std::span<const TypeModule> EngineModules();

/// Registers every engine type (runs `EngineModules()` in order). Idempotent. Callers' duty: run
/// it before any game module, whose types derive from the engine's.
void RegisterEngineTypes(TypeRegistry& registry = TypeRegistry::Global());

}  // namespace platform
