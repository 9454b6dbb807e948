/*
 * Writes m_CanMove to the player's canMove flag, reached through the hub.
 */
#include "nodes/SetPlayerCanMove.h"

#include "foundation/Singleton.h"
#include "game/manager/Manager.h"
#include "game/player/PlayerController.h"
#include "nodes/NodeSupport.h"
#include "platform/core/TypeRegistry.h"
#include "platform/scripting/NodeText.h"

std::string SetPlayerCanMove::Title() const {
    return platform::NodeText::Format("Player Can Move = {0}", platform::NodeText::Of(m_CanMove));
}

platform::Task SetPlayerCanMove::Run(const platform::Args&) {
    // The lock has no timer here, so a second node with true is one way to lift it. The hub also
    // ignores pause requests while the player cannot move.
    Singleton<Manager>::Instance().player->canMove = m_CanMove;
    return platform::Task::Completed();
}

void SetPlayerCanMove::Reflect(platform::TypeBuilder<SetPlayerCanMove>& t) {
    t.Base<platform::Instruction>().Field("m_CanMove", &SetPlayerCanMove::m_CanMove);
    NodeSupport::Describe(t, "Set Player Can Move", "walk", platform::NodeTint::Blue);
}
