/*
 * Finds the toggle on the hub's in-game UI object, switches it on and completes at once.
 */
#include "nodes/ShowUIInGame.h"

#include "foundation/Singleton.h"
#include "game/manager/Manager.h"
#include "nodes/NodeSupport.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Toggle.h"

std::string ShowUIInGame::Title() const { return "Show Game UI"; }

platform::Task ShowUIInGame::Run(const platform::Args&) {
    // Goes through the toggle rather than SetActive, so the object must carry a Toggle component.
    NodeSupport::ComponentOn<platform::Toggle>(*Singleton<Manager>::Instance().uIInGame).setIsOn(true);
    return platform::Task::Completed();
}

void ShowUIInGame::Reflect(platform::TypeBuilder<ShowUIInGame>& t) {
    t.Base<platform::Instruction>();
    NodeSupport::Describe(t, "Show Game UI", "hud", platform::NodeTint::Green);
}
