#pragma once
#include <string>

#include "platform/core/Ref.h"
#include "platform/scripting/ActionList.h"
#include "platform/scripting/Instruction.h"

namespace platform {

/// Starts another action list, with its own object as `self` and no target.
class RunActionList final : public Instruction {
public:
    Ref<ActionList> actionList;
    /// Wait for that run to end before this list goes on (its failure then fails this list too);
    /// otherwise it runs detached and reports its own failure.
    bool waitToComplete = false;

    std::string Title() const override;
    Task Run(const Args& args) override;

    static void Reflect(TypeBuilder<RunActionList>& t);
};

}  // namespace platform
