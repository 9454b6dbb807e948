/*
 * Hands the request to the hub's PauseGame, which decides between pausing, resuming and ignoring
 * it; the node has no setting for the direction.
 */
#include "nodes/PauseGame.h"

#include "foundation/Singleton.h"
#include "game/manager/Manager.h"
#include "nodes/NodeSupport.h"
#include "platform/core/TypeRegistry.h"

platform::Task PauseGame::Run(const platform::Args&) {
    Singleton<Manager>::Instance().PauseGame();
    return platform::Task::Completed();
}

void PauseGame::Reflect(platform::TypeBuilder<PauseGame>& t) {
    t.Base<platform::Instruction>();
    NodeSupport::Describe(t, "Pause Game", "pause", platform::NodeTint::Yellow);
}
