/*
 * Delegates to the hub's ShowTutorUI and completes at once. The node keeps no record of the panel,
 * so any decision about its state rests with the hub.
 */
#include "nodes/ShowTutorUI.h"

#include "foundation/Singleton.h"
#include "game/manager/Manager.h"
#include "nodes/NodeSupport.h"
#include "platform/core/TypeRegistry.h"

std::string ShowTutorUI::Title() const { return "Show Tutor UI"; }

platform::Task ShowTutorUI::Run(const platform::Args&) {
    Singleton<Manager>::Instance().ShowTutorUI();
    return platform::Task::Completed();
}

void ShowTutorUI::Reflect(platform::TypeBuilder<ShowTutorUI>& t) {
    t.Base<platform::Instruction>();
    NodeSupport::Describe(t, "Show Tutor UI", "book", platform::NodeTint::Blue);
}
