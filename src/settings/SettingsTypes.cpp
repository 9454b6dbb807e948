/*
 * Enters the two settings classes in the type registry, each under its own class name.
 */
#include "settings/SettingsTypes.h"

#include "platform/core/TypeRegistry.h"
#include "settings/SettingsComponents.h"
#include "settings/SettingsManager.h"

void RegisterSettingsTypes(platform::TypeRegistry& r) {
    r.Register<SettingsManager>("SettingsManager");
    r.Register<SettingsComponents>("SettingsComponents");
}
