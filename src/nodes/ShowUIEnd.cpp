/*
 * Delegates to the hub's ShowUIEnd and completes at once, so instructions placed after this node
 * do not wait for the end panel to be dismissed.
 */
#include "nodes/ShowUIEnd.h"

#include "foundation/Singleton.h"
#include "game/manager/Manager.h"
#include "nodes/NodeSupport.h"
#include "platform/core/TypeRegistry.h"

std::string ShowUIEnd::Title() const { return "Show End UI"; }

platform::Task ShowUIEnd::Run(const platform::Args&) {
    Singleton<Manager>::Instance().ShowUIEnd();
    return platform::Task::Completed();
}

void ShowUIEnd::Reflect(platform::TypeBuilder<ShowUIEnd>& t) {
    t.Base<platform::Instruction>();
    NodeSupport::Describe(t, "Show End UI", "flag", platform::NodeTint::Green);
}
