/*
 * Holds the list of the game's registration functions and runs it after the engine's own
 * registration. RegisterAllTypes hands the list to the registry through GameModules, so a module
 * added to the array is picked up with no other change to either function.
 */
#include "app/TypeModules.h"

#include "app/SandboxTypes.h"
#include "game/ads/AdsTypes.h"
#include "game/items/ItemsTypes.h"
#include "game/manager/ManagerTypes.h"
#include "game/player/PlayerTypes.h"
#include "localisation/LocalisationTypes.h"
#include "nodes/NodeTypes.h"
#include "platform/engine/EngineTypes.h"
#include "settings/SettingsTypes.h"

namespace quillmoor_app {

namespace {

// One module a line, in start-up order.
// clang-format off
constexpr platform::TypeModule kGameModules[] = {
    {"RegisterLocalisationTypes", RegisterLocalisationTypes},
    {"RegisterManagerTypes", RegisterManagerTypes},
    {"RegisterPlayerTypes", RegisterPlayerTypes},
    {"RegisterItemsTypes", RegisterItemsTypes},
    {"RegisterAdsTypes", RegisterAdsTypes},
    {"RegisterSettingsTypes", RegisterSettingsTypes},
    {"RegisterNodeTypes", RegisterNodeTypes},
    {"RegisterSandboxTypes", RegisterSandboxTypes},
};
// clang-format on

}  // namespace

// The span views a static array, so it stays valid for the whole program.
std::span<const platform::TypeModule> GameModules() { return kGameModules; }

void RegisterAllTypes(platform::TypeRegistry& registry) {
    platform::RegisterEngineTypes(registry);
    registry.RegisterModules(GameModules());
}

}  // namespace quillmoor_app
