#pragma once
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/scripting/Instruction.h"
#include "platform/scripting/OperationArgument.h"

namespace platform {

/// Calls an operation registered in the reflection table by name, on the first component of a
/// type (or of a type derived from it) on an object: `Door.Open`, `Manager.SetMouseState(true)`.
/// An unknown type, a missing component or operation, or an argument that does not fit fails the
/// list with a message naming them.
class CallOperation final : public Instruction {
public:
    Ref<GameObject> object;
    std::string component;       ///< registered component type name
    std::string operation;       ///< registered operation name
    OperationArgument argument;  ///< none, or one bool / whole number / number / string / reference

    std::string Title() const override;
    Task Run(const Args& args) override;

    static void Reflect(TypeBuilder<CallOperation>& t);
};

}  // namespace platform
