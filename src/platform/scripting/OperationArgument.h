#pragma once
#include <string>

#include "platform/core/FieldCodec.h"
#include "platform/core/Value.h"

namespace platform {

/// The optional argument of an operation called by name: none, or one bool, whole number,
/// number or string, written as that JSON value (`"argument": 2`, `"argument": "Door"`).
class OperationArgument {
public:
    OperationArgument() = default;
    explicit OperationArgument(Value value);

    bool has() const { return !value_.IsNull(); }
    /// nullptr when there is none, as operations by name expect.
    const Value* get() const { return has() ? &value_ : nullptr; }
    const Value& value() const { return value_; }
    /// The value as a title shows it; empty when there is none.
    std::string Text() const;

private:
    Value value_;
};

template <>
struct FieldCodec<OperationArgument> {
    static void Read(OperationArgument& out, const Value& v, ReadContext& ctx);
    static Value Write(const OperationArgument& in) { return in.value(); }
};

}  // namespace platform
