/*
 * Finds a component operation by name through NamedCall and invokes it inside Run, so the task
 * returned is already complete. Lookup faults are turned into three kinds of EngineError, thrown
 * before anything is invoked.
 */
#include "platform/scripting/CallOperation.h"

#include "platform/core/EngineError.h"
#include "platform/core/NamedCall.h"
#include "platform/core/TypeRegistry.h"
#include "platform/scripting/NodeCatalogue.h"
#include "platform/scripting/NodeText.h"

namespace platform {

std::string CallOperation::Title() const {
    return "Call " + component + "." + operation + "(" + argument.Text() + ") on " + NodeText::Of(object);
}

// The run's own arguments are ignored: the call goes to the `object` field, not to the run's
// `self` or `target`.
Task CallOperation::Run(const Args&) {
    GameObject& target = object.Require();
    // The argument takes part in the lookup too, so one that does not fit is found as a fault
    // before the operation starts.
    NamedCall call = NamedCall::Find(&target, component, operation, argument.get());
    switch (call.fault) {
        case NamedCall::Fault::None:
            break;
        case NamedCall::Fault::UnknownType:
        case NamedCall::Fault::NotCarried:
        case NamedCall::Fault::NoTarget:
            throw EngineError("MissingComponent", call.message);
        case NamedCall::Fault::UnknownOperation:
            throw EngineError("MissingMethod", call.message);
        // Takes each fault not named above, so a value newly added to Fault is reported as an
        // argument error until it gets its own case.
        default:
            throw EngineError("ArgumentError", call.message);
    }
    call.Invoke(argument.get());
    return Task::Completed();
}

void CallOperation::Reflect(TypeBuilder<CallOperation>& t) {
    t.Base<Instruction>()
        .Field("object", &CallOperation::object)
        .Field("component", &CallOperation::component)
        .Field("operation", &CallOperation::operation)
        .Field("argument", &CallOperation::argument);
    NodeCatalogue::Describe(t, {.title = "Call Operation",
                                .category = "Runtime/Objects",
                                .icon = "gear",
                                .tint = NodeTint::Yellow,
                                .description = "Calls an operation of a component by name, with an optional argument",
                                .keywords = {"Call", "Method", "Invoke", "Send", "Message"}});
}

}  // namespace platform
