/*
 * Registers the game's components, nodes and translation support in one call. The names given here
 * are matched as text elsewhere: watch paths find a component by its registered name, and the
 * scene check picks its text fields by type name.
 */
#include "game/GameTypes.h"

#include "game/ads/AdsBanner.h"
#include "game/ads/AdsInterstitial.h"
#include "game/ads/AdsRewarded.h"
#include "game/items/InteractManager.h"
#include "game/items/InteractedObject.h"
#include "game/items/Item.h"
#include "game/items/ItemHolder.h"
#include "game/items/LayerSlot.h"
#include "game/manager/ColliderEvent.h"
#include "game/manager/Manager.h"
#include "game/manager/MaxSizeLayout.h"
#include "game/manager/Notifications.h"
#include "game/manager/PlayerData.h"
#include "game/player/HandsHolder.h"
#include "game/player/HandsSmooth.h"
#include "game/player/HeadBob.h"
#include "game/player/ItemChange.h"
#include "game/player/MovementEffects.h"
#include "game/player/PlayerController.h"
#include "game/player/TextWriter.h"
#include "game/player/Viewpoint.h"
#include "localisation/LoadingScreenTexts.h"
#include "localisation/Translation.h"
#include "localisation/TranslationText.h"
#include "nodes/NodeTypes.h"
#include "platform/core/TypeRegistry.h"
#include "settings/SettingsComponents.h"
#include "settings/SettingsManager.h"

void RegisterGameTypes() {
    // WatchPath, PrintTypes and the scene check search this same global registry, so they see the
    // entries made here.
    [[maybe_unused]] auto& r = platform::TypeRegistry::Global();
    r.Register<PlayerData>("PlayerData");
    r.Register<Manager>("Manager");
    // The name leaves out the C++ namespace, so a watch path says
    // Player/PlayerController.currentStamina. A name with a dot or slash in it could not be
    // watched, because WatchPath::Parse splits on both.
    r.Register<Quillmoor::PlayerController>("PlayerController");
    r.Register<Quillmoor::HandsSmooth>("HandsSmooth");
    r.Register<Quillmoor::MovementEffects>("MovementEffects");
    r.Register<Quillmoor::HandsHolder>("HandsHolder");
    r.Register<Quillmoor::HeadBob>("HeadBob");
    r.Register<Notifications>("Notifications");
    r.Register<ColliderEvent>("ColliderEvent");
    r.Register<MaxSizeLayout>("MaxSizeLayout");
    r.Register<AdsBanner>("AdsBanner");
    r.Register<AdsInterstitial>("AdsInterstitial");
    r.Register<AdsRewarded>("AdsRewarded");
    RegisterNodeTypes();
    r.Register<Translation>("Translation");
    r.Register<TranslationText>("TranslationText");
    // Neither this call nor the next goes through r.
    Translation::RegisterAssetLoader();
    LoadingScreenTexts::Install();
    r.Register<Quillmoor::TextWriter>("TextWriter");
    r.Register<SettingsManager>("SettingsManager");
    r.Register<SettingsComponents>("SettingsComponents");
    r.Register<LayerSlot>("LayerSlot");
    r.Register<ItemHolder>("ItemHolder");
    // Item, InteractedObject and TextWriter are also spelled out in the scene check's table of
    // text fields, and under other names their texts would go unchecked.
    r.Register<Item>("Item");
    r.Register<InteractedObject>("InteractedObject");
    r.Register<InteractManager>("InteractManager");
    r.Register<Quillmoor::ItemChange>("ItemChange");
    r.Register<Quillmoor::Viewpoint>("Viewpoint");
}
