#pragma once
#include <string>

#include "platform/scripting/ConditionList.h"
#include "platform/scripting/Instruction.h"
#include "platform/scripting/InstructionList.h"

namespace platform {

/// Checks its conditions once, then runs and awaits one of two lists with the same arguments.
/// Scene fields: "conditions", "then", "else".
class IfConditionsThen final : public Instruction {
public:
    ConditionList conditions;
    InstructionList thenList;  ///< runs when the conditions hold
    InstructionList elseList;  ///< runs otherwise

    std::string Title() const override;
    Task Run(const Args& args) override;

    static void Reflect(TypeBuilder<IfConditionsThen>& t);
};

}  // namespace platform
