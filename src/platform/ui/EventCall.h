#pragma once
#include <string>

#include "platform/core/Ref.h"
#include "platform/core/Value.h"

namespace platform {

class GameObject;
template <class T>
class TypeBuilder;

/// A configured event: call `operation` on the `component` type found on `target`, with an
/// optional argument (null for none). Buttons and scene controls hold lists of them.
struct EventCall {
    Ref<GameObject> target;
    std::string component;  ///< registered type name
    std::string operation;  ///< registered operation name
    Value argument;         ///< null, bool, number, string or a reference

    /// Invokes it; an unset target raises NullReferenceError, an unknown operation EngineError.
    void Invoke() const;
    static void Reflect(TypeBuilder<EventCall>& t);
};

}  // namespace platform
