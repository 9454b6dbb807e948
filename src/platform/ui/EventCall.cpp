/*
 * Resolves a configured target, component name and operation name at the moment of the call, not
 * before. The target is checked first, then NamedCall looks up the operation, and a failure at
 * either stage throws.
 */
#include "platform/ui/EventCall.h"

#include "platform/core/GameObject.h"
#include "platform/core/NamedCall.h"
#include "platform/core/TypeRegistry.h"

namespace platform {

void EventCall::Invoke() const {
    if (!target) {
        const std::string call = component + "." + operation;
        // An unset and a destroyed target both fail the test above; IsSet tells them apart for the
        // message.
        if (target.IsSet())
            throw NullReferenceError("The target object of the event call " + call + " has been destroyed");
        throw NullReferenceError("The target object of the event call " + call + " is not set");
    }
    NamedCall call = NamedCall::Find(target.Get(), component, operation, argument.get());
    if (!call.ok()) {
        // These three faults concern the names; the remaining ones are reported as argument
        // errors.
        bool wiring = call.fault == NamedCall::Fault::UnknownType || call.fault == NamedCall::Fault::NotCarried ||
                      call.fault == NamedCall::Fault::UnknownOperation;
        throw EngineError(wiring ? "MissingMethodError" : "ArgumentError", call.message);
    }
    call.Invoke(argument.get());
}

void EventCall::Reflect(TypeBuilder<EventCall>& t) {
    t.Field("target", &EventCall::target)
        .Field("component", &EventCall::component)
        .Field("operation", &EventCall::operation)
        .Field("argument", &EventCall::argument);
}

}  // namespace platform
