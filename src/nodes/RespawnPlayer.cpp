/*
 * Repeats the hub's respawn sequence from a node graph, using the hub's own flag, action list and
 * player.
 */
#include "nodes/RespawnPlayer.h"

#include "foundation/Singleton.h"
#include "game/manager/Manager.h"
#include "game/player/PlayerController.h"
#include "nodes/NodeSupport.h"
#include "platform/core/TypeRegistry.h"
#include "platform/scripting/ActionList.h"

std::string RespawnPlayer::Title() const { return "Respawn Player"; }

platform::Task RespawnPlayer::Run(const platform::Args&) {
    Manager& manager = Singleton<Manager>::Instance();
    // Cleared before the list starts, so an IsPlayerDeath condition evaluated from that list
    // already answers false.
    manager.isDeath = false;
    manager.actRespawn->Run();
    manager.player->Respawn();
    return platform::Task::Completed();
}

void RespawnPlayer::Reflect(platform::TypeBuilder<RespawnPlayer>& t) {
    t.Base<platform::Instruction>();
    NodeSupport::Describe(t, "Respawn Player", "respawn", platform::NodeTint::Green);
}
