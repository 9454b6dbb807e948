/*
 * Activates the overlay object that the hub holds and returns an already completed task, so
 * nothing waits for the overlay.
 */
#include "nodes/ShowDamageOverlay.h"

#include "foundation/Singleton.h"
#include "game/manager/Manager.h"
#include "nodes/NodeSupport.h"
#include "platform/core/TypeRegistry.h"

std::string ShowDamageOverlay::Title() const { return "Show Damage Overlay"; }

platform::Task ShowDamageOverlay::Run(const platform::Args&) {
    // Needs a Manager instance with its playerDamageOverlay set.
    Singleton<Manager>::Instance().playerDamageOverlay->SetActive(true);
    return platform::Task::Completed();
}

void ShowDamageOverlay::Reflect(platform::TypeBuilder<ShowDamageOverlay>& t) {
    t.Base<platform::Instruction>();
    NodeSupport::Describe(t, "Show Damage Overlay", "damage", platform::NodeTint::Red);
}
