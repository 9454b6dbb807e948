#include "platform/scripting/OperationArgument.h"

#include "platform/scripting/NodeText.h"

namespace platform {

OperationArgument::OperationArgument(Value value) : value_(std::move(value)) {}

std::string OperationArgument::Text() const {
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

void FieldCodec<OperationArgument>::Read(OperationArgument& out, const Value& v, ReadContext&) {
    switch (v.kind()) {
        case Value::Kind::Null:
        case Value::Kind::Bool:
        case Value::Kind::Int:
        case Value::Kind::Float:
        case Value::Kind::String:
            out = OperationArgument(v);
            return;
        default:
            FailField("a boolean, a number, a string or null", v);
    }
}

}  // namespace platform
