#pragma once
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/core/Value.h"

namespace platform {

class Component;
class ReadContext;

/// Per-frame callbacks a component type overrides; the frame only visits those.
enum CallbackMask : unsigned { kCallsUpdate = 1u, kCallsFixedUpdate = 2u };

/// A record met inside a field: its address, registered type and index within the field.
using NestedVisit = std::function<bool(const void* record, std::type_index type, const std::string& index)>;

/// One editor field of a reflected type: read from and written to a `Value`.
struct FieldInfo {
    std::string name;
    std::string typeName;   ///< for error messages and the node catalogue
    bool readOnly = false;  ///< properties shown to watch paths but not set from files
    std::function<void(void* self, const Value& value, ReadContext& ctx)> read;
    std::function<Value(const void* self)> write;
    /// Where the field lives in `self`; lets an error about an unset reference name its field.
    std::function<const void*(const void* self)> address;
    /// For fields holding registered records (instructions, conditions, lists of them): calls
    /// `visit(record, its type, "[index]" or "")` for each until it answers true. Lets that error
    /// name a field inside a node.
    std::function<bool(const void* self, const NestedVisit& visit)> nested;
};

/// What an operation called by name takes.
enum class ArgumentKind { None, Bool, Int, Float, String, Object };

/// An operation callable by name with no argument or one (bool, int, float, string, object).
struct OperationInfo {
    std::string name;
    int arity = 0;
    std::function<void(void* self, const Value* arg)> invoke;
    ArgumentKind argument = ArgumentKind::None;
    /// For an object argument: GameObject, or the component type the operation takes.
    std::type_index argumentType = typeid(void);
};

/// A component type added together with another when its object lacks one.
struct CompanionInfo {
    std::type_index type = typeid(void);
    std::function<bool(const Component& existing)> serves;  ///< an existing component counts
    std::function<Component*()> create;
};

/// Everything the engine knows about a registered type: one table serves scene files, cloning,
/// configured events, messages, delayed calls, the node catalogue and watch paths.
struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::string module;  ///< the registration function that registered it, for start-up messages
    bool isComponent = false;
    /// Which per-frame callbacks the type overrides (bits of CallbackMask); unknown types get all.
    unsigned callbacks = 0xFFu;
    /// Creates a default-constructed instance; the pointer is to the registered type itself.
    std::function<void*()> create;
    std::function<void(void*)> destroy;
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;
    /// Components added with this one (from a scene or by code) unless already there.
    std::vector<CompanionInfo> companions;
    /// Pointer adjustments to registered bases, for polymorphic lists of records.
    std::vector<std::pair<std::type_index, std::function<void*(void*)>>> upcasts;
    /// Free-form extras (node catalogue: title, category, icon, ...).
    std::vector<std::pair<std::string, std::string>> attributes;

    const FieldInfo* FindField(const std::string& field) const;
    const OperationInfo* FindOperation(const std::string& op) const;
    /// Converts a pointer to this type into a pointer to `base`, or nullptr when unrelated.
    void* UpcastTo(void* self, std::type_index base) const;
    std::string Attribute(const std::string& key) const;
};

}  // namespace platform
