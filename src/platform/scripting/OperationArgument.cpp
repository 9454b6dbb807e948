/*
 * Keeps an operation's optional argument as a plain value, with a weak handle beside it when it is
 * a reference. FieldCodec::Read builds it from loaded data, get() supplies it to the call and
 * Text() renders it for titles. For references the handle, not the stored value, decides whether
 * the target still exists.
 */
#include "platform/scripting/OperationArgument.h"

#include "platform/core/GameObject.h"
#include "platform/scripting/NodeText.h"

namespace platform {

namespace {
// Has static lifetime, so the pointer get() returns for a lost reference stays valid.
const Value kGone;
}  // namespace

OperationArgument::OperationArgument(Value value) {
    // The handle has to be taken here, before value is moved from below.
    if (value.kind() == Value::Kind::Reference) {
        isReference_ = true;
        reference_ = Ref<Object>(value.AsReference());
    }
    value_ = std::move(value);
}

const Value* OperationArgument::get() const {
    // A lost target still counts as an argument, so the caller gets a pointer to a null value;
    // nullptr is kept for no argument at all.
    if (isReference_) return reference_ ? &value_ : &kGone;
    return has() ? &value_ : nullptr;
}

std::string OperationArgument::Text() const {
    if (isReference_) {
        Object* o = reference_.Get();
        if (auto* c = dynamic_cast<Component*>(o)) return c->gameObject().Path() + "'s " + RegisteredName(typeid(*c));
        if (auto* go = dynamic_cast<GameObject*>(o)) return go->Path();
        return "(none)";
    }
    switch (value_.kind()) {
        case Value::Kind::Bool:
            return NodeText::Of(value_.AsBool());
        case Value::Kind::Int:
            return std::to_string(value_.AsInt());
        case Value::Kind::Float:
            return NodeText::Of(value_.AsDouble());
        case Value::Kind::String:
            return "\"" + value_.AsString() + "\"";
        default:
            return {};
    }
}

void FieldCodec<OperationArgument>::Read(OperationArgument& out, const Value& v, ReadContext& ctx) {
    switch (v.kind()) {
        case Value::Kind::Null:
        case Value::Kind::Bool:
        case Value::Kind::Int:
        case Value::Kind::Float:
        case Value::Kind::String:
            out = OperationArgument(v);
            return;
        case Value::Kind::Reference:
            // A clone's argument points into the cloned tree where the original's did.
            out = OperationArgument(Value::MakeReference(ctx.Remap(v.AsReference())));
            return;
        case Value::Kind::Object:
            // Only an object with a "ref" key is accepted: {"ref": "Door", "component": "Item"}
            // finds Door first and then its Item component. Without the key it falls through to
            // the failure below.
            if (v.Find("ref") != nullptr) {
                GameObject& go = ReferencedObject(v, ctx);
                const Value* component = v.Find("component");
                Object* target = component != nullptr ? static_cast<Object*>(&NamedComponent(go, component->AsString()))
                                                      : static_cast<Object*>(&go);
                out = OperationArgument(Value::MakeReference(target));
                return;
            }
            [[fallthrough]];
        default:
            FailField("a boolean, a number, a string, a reference {\"ref\": \"Path/To/Object\"} or null", v);
    }
}

}  // namespace platform
