#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace platform {

class Object;

/// A small dynamic value tree: what scene files, cloning, operations by name and watch paths
/// exchange with the reflection table. Keeps JSON out of engine headers.
class Value {
public:
    enum class Kind { Null, Bool, Int, Float, String, Array, Object, Reference };
    using Member = std::pair<std::string, Value>;

    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool b) : kind_(Kind::Bool), int_(b ? 1 : 0) {}
    Value(int i) : kind_(Kind::Int), int_(i) {}
    Value(int64_t i) : kind_(Kind::Int), int_(i) {}
    Value(float f) : kind_(Kind::Float), float_(f) {}
    Value(double f) : kind_(Kind::Float), float_(f) {}
    Value(const char* s) : kind_(Kind::String), string_(s) {}
    Value(std::string s) : kind_(Kind::String), string_(std::move(s)) {}

    static Value MakeArray(std::vector<Value> items = {});
    static Value MakeObject(std::vector<Member> members = {});
    /// A live engine object (used by cloning to remap references); nullptr reads as Null.
    static Value MakeReference(Object* target);

    Kind kind() const { return kind_; }
    bool IsNull() const { return kind_ == Kind::Null; }
    bool IsNumber() const { return kind_ == Kind::Int || kind_ == Kind::Float; }
    bool IsString() const { return kind_ == Kind::String; }
    bool IsArray() const { return kind_ == Kind::Array; }
    bool IsObject() const { return kind_ == Kind::Object; }

    bool AsBool() const { return int_ != 0; }
    int64_t AsInt() const { return kind_ == Kind::Float ? static_cast<int64_t>(float_) : int_; }
    double AsDouble() const { return kind_ == Kind::Int ? static_cast<double>(int_) : float_; }
    const std::string& AsString() const { return string_; }
    Object* AsReference() const { return reference_; }

    const std::vector<Value>& items() const { return items_; }
    std::vector<Value>& items() { return items_; }
    const std::vector<Member>& members() const { return members_; }
    std::vector<Member>& members() { return members_; }
    /// Member by key, or nullptr.
    const Value* Find(const std::string& key) const;
    void Set(const std::string& key, Value v);

    /// "a number", "a string", ... for error messages.
    static const char* KindName(Kind kind);
    /// Compact JSON-like text (references print as the object's path).
    std::string ToString() const;

private:
    Kind kind_ = Kind::Null;
    int64_t int_ = 0;
    double float_ = 0.0;
    std::string string_;
    std::vector<Value> items_;
    std::vector<Member> members_;
    Object* reference_ = nullptr;
};

}  // namespace platform
