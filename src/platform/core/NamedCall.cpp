/*
 * Resolves a component name and an operation name on an object into a receiver and an operation,
 * without calling it. Find checks the names, then the argument, then the object's components, and
 * stops at the first fault with a message that says what was expected. Invoke later uses the
 * stored receiver and operation, so it needs a call whose ok() is true and whose receiver still
 * exists. The helpers above Describe judge arguments, look up receivers and word the messages.
 */
#include "platform/core/NamedCall.h"

#include "platform/core/EngineError.h"
#include "platform/core/FieldCodec.h"
#include "platform/core/GameObject.h"
#include "platform/core/ReadContext.h"
#include "platform/core/TypeRegistry.h"

namespace platform {

namespace {

// Compares the value with its own whole-number form: 3.0 equals 3 and passes, while no whole
// number can equal 2.5.
bool IsWhole(const Value& v) { return v.kind() == Value::Kind::Int || v.AsDouble() == static_cast<double>(v.AsInt()); }

std::string DescribeValue(const Value& v) {
    if (v.kind() != Value::Kind::Reference) return Value::KindName(v.kind());
    Object* o = v.AsReference();
    // A dynamic_cast of null gives null, so a reference whose object is gone falls through both
    // tests to the plain wording.
    if (auto* c = dynamic_cast<Component*>(o))
        return "the " + RegisteredName(typeid(*c)) + " of \"" + c->gameObject().Path() + "\"";
    if (auto* go = dynamic_cast<GameObject*>(o)) return "a reference to \"" + go->Path() + "\"";
    return "a reference";
}

// Whether an object or component reference reaches what the operation takes.
bool ReachesArgumentType(const Value& v, std::type_index wanted) {
    Object* o = v.AsReference();
    // A wanted GameObject accepts any reference, one to a component included.
    if (o == nullptr || wanted == typeid(GameObject)) return true;
    const TypeInfo* info = TypeRegistry::Global().Find(wanted);
    if (info == nullptr) return true;  // an unregistered type can only be checked by the call itself
    auto carries = [&](Component& c) {
        const TypeInfo* actual = TypeRegistry::Global().Find(typeid(c));
        // The upcast lets a derived component stand in for its base. It starts from the complete
        // object's address because the type was looked up by the concrete class.
        return actual != nullptr && actual->UpcastTo(dynamic_cast<void*>(&c), wanted) != nullptr;
    };
    if (auto* c = dynamic_cast<Component*>(o)) return carries(*c);
    if (auto* go = dynamic_cast<GameObject*>(o))
        for (const auto& c : go->components())
            if (carries(*c)) return true;
    return false;
}

// Some kinds convert: true fits an Int operation and an Int fits a Bool one, but a fractional
// number fits neither.
bool Fits(const OperationInfo& op, const Value& v) {
    switch (op.argument) {
        case ArgumentKind::Bool:
            return v.kind() == Value::Kind::Bool || v.kind() == Value::Kind::Int;
        case ArgumentKind::Int:
            return v.kind() == Value::Kind::Bool || (v.IsNumber() && IsWhole(v));
        case ArgumentKind::Float:
            return v.IsNumber();
        case ArgumentKind::String:
            return v.IsString();
        case ArgumentKind::Object:
            // Null is a reference whose object is gone: the operation meets it as none.
            return v.IsNull() || (v.kind() == Value::Kind::Reference && ReachesArgumentType(v, op.argumentType));
        // Find has already refused an argument for an operation of arity 0, so there is nothing
        // left to judge.
        case ArgumentKind::None:
            return true;
    }
    return true;
}

std::string OperationNames(const TypeInfo& type) {
    std::string names;
    for (const OperationInfo& op : type.operations) names += (names.empty() ? "" : ", ") + op.name;
    return names.empty() ? "none" : names;
}

// The first match in component order wins. The result is the address UpcastTo gives for the
// requested type, not c.get(), since a base part may lie elsewhere in the object.
void* FindReceiver(GameObject& target, const TypeInfo& type) {
    for (const auto& c : target.components()) {
        const TypeInfo* actual = TypeRegistry::Global().Find(typeid(*c));
        if (actual == nullptr) continue;
        if (void* receiver = actual->UpcastTo(dynamic_cast<void*>(c.get()), type.type)) return receiver;
    }
    return nullptr;
}

}  // namespace

std::string NamedCall::Describe(const OperationInfo& op) {
    switch (op.argument) {
        case ArgumentKind::None:
            return "no argument";
        case ArgumentKind::Bool:
            return "true or false";
        case ArgumentKind::Int:
            return "a whole number";
        case ArgumentKind::Float:
            return "a number";
        case ArgumentKind::String:
            return "a string";
        case ArgumentKind::Object:
            if (op.argumentType == typeid(GameObject)) return "an object {\"ref\": \"Path/To/Object\"}";
            return "an object carrying a " + RegisteredName(op.argumentType) + " {\"ref\": \"Path/To/Object\"}";
    }
    return {};
}

NamedCall NamedCall::Find(GameObject* target, const std::string& component, const std::string& operation,
                          const Value* argument) {
    NamedCall call;
    call.component = component;
    call.operation = operation;
    // Returns a copy with whatever was resolved so far: after ArgumentKind, info is set but
    // receiver is still null.
    auto fail = [&](Fault fault, std::string message) {
        call.fault = fault;
        call.message = std::move(message);
        return call;
    };
    const std::string name = component + "." + operation;
    if (target == nullptr) return fail(Fault::NoTarget, name + " has no target object");
    const TypeInfo* type = TypeRegistry::Global().Find(component);
    // A registered type that is not a component is reported just like an unknown name.
    if (type == nullptr || !type->isComponent)
        return fail(Fault::UnknownType, "no component type named \"" + component + "\"");
    call.info = type->FindOperation(operation);
    if (call.info == nullptr)
        return fail(Fault::UnknownOperation, component + " has no operation named \"" + operation +
                                                 "\" (its operations: " + OperationNames(*type) + ")");
    // A null pointer means no argument at all; a Value holding null counts as given and goes on to
    // Fits.
    if (call.info->arity == 1 && argument == nullptr)
        return fail(Fault::ArgumentMissing, name + " needs an argument: " + Describe(*call.info));
    if (call.info->arity == 0 && argument != nullptr) return fail(Fault::ArgumentNotTaken, name + " takes no argument");
    if (argument != nullptr && !Fits(*call.info, *argument))
        return fail(Fault::ArgumentKind, name + " takes " + Describe(*call.info) + ", got " + DescribeValue(*argument));
    // Looked up last, so wrong names and arguments are reported even when the object lacks the
    // component.
    call.receiver = FindReceiver(*target, *type);
    if (call.receiver == nullptr)
        return fail(Fault::NotCarried, "\"" + target->Path() + "\" has no " + component + " (it carries " +
                                           CarriedComponents(*target) + ")");
    return call;
}

void NamedCall::Invoke(const Value* argument) const {
    try {
        // For arity 0 the argument is dropped, even if the caller passes one.
        info->invoke(receiver, info->arity == 0 ? nullptr : argument);
    } catch (const FieldError& e) {
        // Fits lets unregistered object types through unchecked, so a refusal can first appear
        // here. It is rethrown with the operation's name; other exceptions pass unchanged.
        throw EngineError("ArgumentError", component + "." + operation + ": " + e.what());
    }
}

}  // namespace platform
