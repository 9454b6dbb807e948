/*
 * Starts another action list from within a list, either tied to the caller or detached from it.
 * The waitToComplete flag picks the path in Run and also adds "and Wait" to the title.
 */
#include "platform/scripting/RunActionList.h"

#include "platform/core/TypeBuilder.h"
#include "platform/scripting/NodeCatalogue.h"
#include "platform/scripting/NodeText.h"

namespace platform {

std::string RunActionList::Title() const {
    return "Run " + NodeText::Of(actionList) + (waitToComplete ? " and Wait" : "");
}

Task RunActionList::Run(const Args&) {
    ActionList& list = actionList.Require();
    // Handing back the list's own task lets whoever awaits this node end with that run and receive
    // its failure.
    if (waitToComplete) return list.RunAwaitable();
    list.Run();
    return Task::Completed();
}

void RunActionList::Reflect(TypeBuilder<RunActionList>& t) {
    t.Base<Instruction>()
        .Field("actionList", &RunActionList::actionList)
        .Field("waitToComplete", &RunActionList::waitToComplete);
    NodeCatalogue::Describe(t, {.title = "Run Action List",
                                .category = "Runtime/Flow",
                                .icon = "play",
                                .tint = NodeTint::Blue,
                                .keywords = {"Run", "Actions", "Start", "Trigger"}});
}

}  // namespace platform
