#include "game/GameTypes.h"

#include "platform/core/TypeRegistry.h"

void RegisterGameTypes() {
    [[maybe_unused]] auto& r = platform::TypeRegistry::Global();
}
