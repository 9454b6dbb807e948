#include "platform/ui/EventCall.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"

namespace platform {

void EventCall::Invoke() const {
    GameObject& go = *target;
    auto& registry = TypeRegistry::Global();
    for (const auto& c : go.components()) {
        const TypeInfo* info = registry.Find(typeid(*c));
        if (info == nullptr || info->name != component) continue;
        const OperationInfo* op = info->FindOperation(operation);
        if (op == nullptr) break;
        op->invoke(dynamic_cast<void*>(c.get()), op->arity == 0 ? nullptr : &argument);
        return;
    }
    throw EngineError("MissingMethodError", go.Path() + " has no " + component + "." + operation);
}

void EventCall::Reflect(TypeBuilder<EventCall>& t) {
    t.Field("target", &EventCall::target)
        .Field("component", &EventCall::component)
        .Field("operation", &EventCall::operation)
        .Field("argument", &EventCall::argument);
}

}  // namespace platform
