/*
 * Reaches the player through the hub and triggers its death.
 */
#include "nodes/KillPlayer.h"

#include "foundation/Singleton.h"
#include "game/manager/Manager.h"
#include "game/player/PlayerController.h"
#include "nodes/NodeSupport.h"
#include "platform/core/TypeRegistry.h"

std::string KillPlayer::Title() const { return "Kill Player"; }

platform::Task KillPlayer::Run(const platform::Args&) {
    Manager& manager = Singleton<Manager>::Instance();
    // The controller is looked up on the player's object, with an error if absent. No check for an
    // earlier death is made here, so each run calls Death() again.
    NodeSupport::ComponentOn<Quillmoor::PlayerController>(manager.player->gameObject()).Death();
    return platform::Task::Completed();
}

void KillPlayer::Reflect(platform::TypeBuilder<KillPlayer>& t) {
    t.Base<platform::Instruction>();
    NodeSupport::Describe(t, "Kill Player", "skull", platform::NodeTint::Red);
}
