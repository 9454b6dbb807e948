#pragma once
#include <string>

#include "platform/core/Ref.h"
#include "platform/core/Value.h"
#include "platform/scripting/OperationArgument.h"

namespace platform {

class GameObject;
template <class T>
class TypeBuilder;

/// A configured event: call `operation` on the `component` type found on `target`, with an
/// optional argument (null for none). Buttons and scene controls hold lists of them.
struct EventCall {
    Ref<GameObject> target;
    std::string component;       ///< registered type name
    std::string operation;       ///< registered operation name
    OperationArgument argument;  ///< none, bool, number, string, or an object or component reference

    /// Invokes it; an unset target raises NullReferenceError, a component, operation or argument
    /// that does not fit EngineError "MissingMethodError" or "ArgumentError".
    void Invoke() const;
    static void Reflect(TypeBuilder<EventCall>& t);
};

}  // namespace platform
