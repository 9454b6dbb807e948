/*
 * Resolves the player's camera holder through the Manager singleton, with both Get overloads and
 * SceneReference going through Answer so that they agree.
 */
#include "nodes/GetCameraHolder.h"

#include "foundation/Singleton.h"
#include "game/manager/Manager.h"
#include "game/player/PlayerController.h"
#include "nodes/NodeSupport.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"

// Follows hub, player, Camera, then scene object on each call, so a replaced player or camera is
// picked up without any cache to refresh.
platform::GameObject& GetCameraHolder::Answer() { return Singleton<Manager>::Instance().player->Camera->gameObject(); }

platform::GameObject* GetCameraHolder::Get(const platform::Args&) { return &Answer(); }

platform::GameObject* GetCameraHolder::Get(platform::GameObject*) { return &Answer(); }

std::string GetCameraHolder::String() const { return "Camera Holder"; }

platform::GameObject* GetCameraHolder::SceneReference() const { return &Answer(); }

void GetCameraHolder::Reflect(platform::TypeBuilder<GetCameraHolder>& t) {
    t.Base<platform::GameObjectProperty>();
    NodeSupport::Describe(t, "Camera Holder", "camera", platform::NodeTint::Blue);
}
