/*
 * Binds five component classes to registry strings spelled like the classes themselves; the string
 * is given separately, so renaming a class does not change its registered name.
 */
#include "game/manager/ManagerTypes.h"

#include "game/manager/ColliderEvent.h"
#include "game/manager/Manager.h"
#include "game/manager/MaxSizeLayout.h"
#include "game/manager/Notifications.h"
#include "game/manager/PlayerData.h"
#include "platform/core/TypeRegistry.h"

void RegisterManagerTypes(platform::TypeRegistry& r) {
    r.Register<PlayerData>("PlayerData");
    r.Register<Manager>("Manager");
    r.Register<Notifications>("Notifications");
    r.Register<ColliderEvent>("ColliderEvent");
    r.Register<MaxSizeLayout>("MaxSizeLayout");
}
