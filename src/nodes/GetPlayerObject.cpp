/*
 * Resolves the player's scene object through the Manager singleton, with both Get overloads and
 * SceneReference going through Answer so that they agree.
 */
#include "nodes/GetPlayerObject.h"

#include "foundation/Singleton.h"
#include "game/manager/Manager.h"
#include "game/player/PlayerController.h"
#include "nodes/NodeSupport.h"
#include "platform/core/TypeRegistry.h"

// Nothing is cached, so a changed player reference in the hub shows up on the next call; a hub
// must exist.
platform::GameObject& GetPlayerObject::Answer() { return Singleton<Manager>::Instance().player->gameObject(); }

platform::GameObject* GetPlayerObject::Get(const platform::Args&) { return &Answer(); }

platform::GameObject* GetPlayerObject::Get(platform::GameObject*) { return &Answer(); }

std::string GetPlayerObject::String() const { return "Player"; }

platform::GameObject* GetPlayerObject::SceneReference() const { return &Answer(); }

void GetPlayerObject::Reflect(platform::TypeBuilder<GetPlayerObject>& t) {
    t.Base<platform::GameObjectProperty>();
    NodeSupport::Describe(t, "Player", "player", platform::NodeTint::Blue);
}
