#pragma once
#include <string>

#include "platform/core/FieldCodec.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/Value.h"

namespace platform {

/// The optional argument of an operation called by name: none, or one bool, whole number,
/// number or string, written as that JSON value (`"argument": 2`, `"argument": "Door"`), or a
/// reference to an object or to one of its components (`{"ref": "Door"}`,
/// `{"ref": "Door", "component": "Item"}`), kept weakly.
class OperationArgument {
public:
    OperationArgument() = default;
    /// A plain value, or a reference value (Value::MakeReference) to a live object.
    OperationArgument(Value value);

    bool has() const { return !value_.IsNull() || isReference_; }
    bool isReference() const { return isReference_; }
    /// nullptr when there is none, as operations by name expect; a reference whose object is
    /// gone reads as null.
    const Value* get() const;
    /// The value as a title shows it; empty when there is none.
    std::string Text() const;

private:
    Value value_;
    Ref<Object> reference_;
    bool isReference_ = false;
};

template <>
struct FieldCodec<OperationArgument> {
    static void Read(OperationArgument& out, const Value& v, ReadContext& ctx);
    static Value Write(const OperationArgument& in) { return in.has() ? *in.get() : Value(); }
};

}  // namespace platform
