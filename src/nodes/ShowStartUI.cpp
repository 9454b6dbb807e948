/*
 * Takes movement away from the player and brings up the hub's start panel, then completes without
 * waiting for the panel to close.
 */
#include "nodes/ShowStartUI.h"

#include "foundation/Singleton.h"
#include "game/manager/Manager.h"
#include "game/player/PlayerController.h"
#include "nodes/NodeSupport.h"
#include "platform/core/TypeRegistry.h"

std::string ShowStartUI::Title() const { return "Show Start UI"; }

platform::Task ShowStartUI::Run(const platform::Args&) {
    Manager& manager = Singleton<Manager>::Instance();
    // Nothing in this node sets canMove back to true; that is left to other code.
    manager.player->canMove = false;
    manager.uIStart->SetActive(true);
    return platform::Task::Completed();
}

void ShowStartUI::Reflect(platform::TypeBuilder<ShowStartUI>& t) {
    t.Base<platform::Instruction>();
    NodeSupport::Describe(t, "Show Start UI", "start", platform::NodeTint::Green);
}
