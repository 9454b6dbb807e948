/*
 * Chooses between two instruction lists by one condition check and returns the chosen list's own
 * task, so its waits and failures reach the caller directly. If that list is empty, the task is
 * complete at once.
 */
#include "platform/scripting/IfConditionsThen.h"

#include "platform/core/TypeBuilder.h"
#include "platform/scripting/NodeCatalogue.h"

namespace platform {

std::string IfConditionsThen::Title() const { return "If " + conditions.Summary(); }

// A throwing condition leaves this call as an exception, which InstructionList::Step turns into a
// failed task. With no conditions the check holds, so `thenList` runs.
Task IfConditionsThen::Run(const Args& args) { return (conditions.Check(args) ? thenList : elseList).Run(args); }

void IfConditionsThen::Reflect(TypeBuilder<IfConditionsThen>& t) {
    t.Base<Instruction>()
        .Field("conditions", &IfConditionsThen::conditions)
        .Field("then", &IfConditionsThen::thenList)
        .Field("else", &IfConditionsThen::elseList);
    NodeCatalogue::Describe(t, {.title = "If Conditions Then",
                                .category = "Runtime/Flow",
                                .icon = "branch",
                                .tint = NodeTint::Yellow,
                                .description = "Runs one list when the conditions hold and another when they do not",
                                .keywords = {"If", "Else", "Branch", "Check", "Condition"}});
}

}  // namespace platform
