#include "game/GameTypes.h"

#include "game/manager/Notifications.h"
#include "game/manager/PlayerData.h"
#include "platform/core/TypeRegistry.h"

void RegisterGameTypes() {
    [[maybe_unused]] auto& r = platform::TypeRegistry::Global();
    r.Register<PlayerData>("PlayerData");
    r.Register<Notifications>("Notifications");
}
