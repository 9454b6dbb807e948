#pragma once
#include <string>

#include "platform/core/TypeInfo.h"
#include "platform/core/Value.h"

namespace platform {

class GameObject;

/// A call of a registered operation by name on the first component of a type (or of a type derived
/// from it) on an object, as event calls and the CallOperation instruction make it. Resolving it
/// without calling lets `quillmoor check` find wrong wiring before a run does.
struct NamedCall {
    enum class Fault {
        None,
        NoTarget,
        UnknownType,
        NotCarried,
        UnknownOperation,
        ArgumentMissing,
        ArgumentNotTaken,
        ArgumentKind
    };

    Fault fault = Fault::None;
    std::string message;  ///< why the call cannot be made; "" when it can
    std::string component;
    std::string operation;
    void* receiver = nullptr;
    const OperationInfo* info = nullptr;

    /// Resolves the call. `argument` is nullptr for none; a null value stands for a reference
    /// whose object is gone.
    static NamedCall Find(GameObject* target, const std::string& component, const std::string& operation,
                          const Value* argument);
    bool ok() const { return fault == Fault::None; }
    /// Makes a resolved call; an argument the operation refuses raises EngineError "ArgumentError".
    void Invoke(const Value* argument) const;

    /// What an operation takes, as messages and `quillmoor types` say it: "a number".
    static std::string Describe(const OperationInfo& op);
};

}  // namespace platform
