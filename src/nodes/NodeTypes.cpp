/*
 * Enters the game's visual-scripting nodes into the type registry in a single pass, pairing each
 * class with a string name. The classes describe themselves in their static Reflect, which gives
 * the base, the editable fields and the catalogue entry, so this code only has to list them. A new
 * node needs both its include and its line here.
 */
#include "nodes/NodeTypes.h"

#include "nodes/BILoadScene.h"
#include "nodes/ClearTarget.h"
#include "nodes/CompleteMission.h"
#include "nodes/GetCameraHolder.h"
#include "nodes/GetDaysLeft.h"
#include "nodes/GetPlayerObject.h"
#include "nodes/GlithEffect.h"
#include "nodes/HideItem.h"
#include "nodes/Hightlight.h"
#include "nodes/InitializeAds.h"
#include "nodes/IsInterstitialAvailable.h"
#include "nodes/IsMissionComplete.h"
#include "nodes/IsPlayerDeath.h"
#include "nodes/IsPlayerDetected.h"
#include "nodes/IsRewardVideoAvailable.h"
#include "nodes/KillPlayer.h"
#include "nodes/PauseGame.h"
#include "nodes/RespawnPlayer.h"
#include "nodes/RestartScene.h"
#include "nodes/SetAIPlayerDetections.h"
#include "nodes/SetPlayerCanMove.h"
#include "nodes/SettingsSaveData.h"
#include "nodes/ShowDamageOverlay.h"
#include "nodes/ShowDialogTextWriter.h"
#include "nodes/ShowInterstitial.h"
#include "nodes/ShowNotification.h"
#include "nodes/ShowRewarded.h"
#include "nodes/ShowStartUI.h"
#include "nodes/ShowTutorUI.h"
#include "nodes/ShowUIEnd.h"
#include "nodes/ShowUIInGame.h"
#include "nodes/ToggleOff.h"
#include "nodes/ToggleOn.h"
#include "nodes/UIFadeIn.h"
#include "nodes/UIFadeInAndOut.h"
#include "nodes/UIFadeOut.h"
#include "platform/core/TypeRegistry.h"

// The base types named in the nodes' Reflect functions have to be registered before this runs, as
// do the components their fields refer to.
void RegisterNodeTypes(platform::TypeRegistry& r) {
    // The name is a literal kept apart from the class, so renaming a class leaves it unchanged;
    // scene files rely on these names, so treat them as stored data.
    r.Register<ToggleOff>("ToggleOff");
    r.Register<ToggleOn>("ToggleOn");
    r.Register<HideItem>("HideItem");
    r.Register<KillPlayer>("KillPlayer");
    r.Register<PauseGame>("PauseGame");
    r.Register<RespawnPlayer>("RespawnPlayer");
    r.Register<SetAIPlayerDetections>("SetAIPlayerDetections");
    r.Register<SetPlayerCanMove>("SetPlayerCanMove");
    r.Register<ShowDamageOverlay>("ShowDamageOverlay");
    r.Register<ShowDialogTextWriter>("ShowDialogTextWriter");
    r.Register<ShowNotification>("ShowNotification");
    r.Register<ShowStartUI>("ShowStartUI");
    r.Register<ShowTutorUI>("ShowTutorUI");
    r.Register<ShowUIEnd>("ShowUIEnd");
    r.Register<ShowUIInGame>("ShowUIInGame");
    r.Register<UIFadeIn>("UIFadeIn");
    r.Register<UIFadeInAndOut>("UIFadeInAndOut");
    r.Register<UIFadeOut>("UIFadeOut");
    r.Register<CompleteMission>("CompleteMission");
    r.Register<InitializeAds>("InitializeAds");
    r.Register<ShowInterstitial>("ShowInterstitial");
    r.Register<ShowRewarded>("ShowRewarded");
    r.Register<ClearTarget>("ClearTarget");
    r.Register<GlithEffect>("GlithEffect");
    r.Register<Hightlight>("Hightlight");
    r.Register<RestartScene>("RestartScene");
    r.Register<BILoadScene>("BILoadScene");
    r.Register<SettingsSaveData>("SettingsSaveData");
    // From here come the conditions, whose Run answers with a bool instead of returning a Task.
    r.Register<IsInterstitialAvailable>("IsInterstitialAvailable");
    r.Register<IsMissionComplete>("IsMissionComplete");
    r.Register<IsPlayerDeath>("IsPlayerDeath");
    r.Register<IsPlayerDetected>("IsPlayerDetected");
    r.Register<IsRewardVideoAvailable>("IsRewardVideoAvailable");
    // The last three are value properties: two yield a scene object and GetDaysLeft yields a
    // number.
    r.Register<GetCameraHolder>("GetCameraHolder");
    r.Register<GetPlayerObject>("GetPlayerObject");
    r.Register<GetDaysLeft>("GetDaysLeft");
}
