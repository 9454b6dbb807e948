#include "platform/scripting/CallOperation.h"

#include "platform/core/EngineError.h"
#include "platform/core/TypeRegistry.h"
#include "platform/scripting/NodeCatalogue.h"
#include "platform/scripting/NodeText.h"

namespace platform {

std::string CallOperation::Title() const {
    return "Call " + component + "." + operation + "(" + argument.Text() + ") on " + NodeText::Of(object);
}

Task CallOperation::Run(const Args&) {
    GameObject& target = object.Require();
    const TypeInfo* type = TypeRegistry::Global().Find(component);
    if (type == nullptr || !type->isComponent)
        throw EngineError("MissingComponent", "no component type named \"" + component + "\"");
    const OperationInfo& op = FindOperation(*type);
    void* receiver = FindReceiver(target, *type);
    if (receiver == nullptr) throw EngineError("MissingComponent", target.Path() + " has no " + component);
    try {
        op.invoke(receiver, argument.get());
    } catch (const FieldError& e) {
        throw EngineError("ArgumentError", component + "." + operation + ": " + e.what());
    }
    return Task::Completed();
}

const OperationInfo& CallOperation::FindOperation(const TypeInfo& type) const {
    const OperationInfo* op = type.FindOperation(operation);
    if (op == nullptr) throw EngineError("MissingMethod", component + " has no operation named \"" + operation + "\"");
    if (op->arity == 1 && !argument.has())
        throw EngineError("ArgumentError", component + "." + operation + " needs an argument");
    if (op->arity == 0 && argument.has())
        throw EngineError("ArgumentError", component + "." + operation + " takes no argument");
    return *op;
}

void* CallOperation::FindReceiver(GameObject& target, const TypeInfo& type) const {
    for (const auto& c : target.components()) {
        const TypeInfo* actual = TypeRegistry::Global().Find(typeid(*c));
        if (actual == nullptr) continue;
        if (void* receiver = actual->UpcastTo(dynamic_cast<void*>(c.get()), type.type)) return receiver;
    }
    return nullptr;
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
