#pragma once
#include <memory>
#include <span>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/core/EngineError.h"
#include "platform/core/TypeInfo.h"

namespace platform {

template <class T>
class TypeBuilder;
class TypeRegistry;

/// The registration tables disagree: a type registered before its base, a name taken by two
/// types, or one type registered twice. Start-up stops on it; the message says the fix.
class TypeRegistrationError : public EngineError {
public:
    explicit TypeRegistrationError(const std::string& message) : EngineError("TypeRegistrationError", message) {}
};

/// One module folder's registration table, named in start-up messages.
struct TypeModule {
    const char* name;  ///< the function's name, e.g. "RegisterUiTypes"
    void (*registerTypes)(TypeRegistry&);
};

/// The engine's table of reflected types, filled once at start-up by one function per class.
///
/// Each module folder has one registration function (`RegisterUiTypes`, `RegisterItemsTypes`,
/// ...); the application runs them through `RegisterModules` in one fixed order. Callers' duty:
/// a base's module runs before every module with a type derived from it, and inside a module a
/// base is registered before the types derived from it; otherwise start-up stops with a
/// TypeRegistrationError that names both.
class TypeRegistry {
public:
    static TypeRegistry& Global();

    /// Registers T under `name` by calling `T::Reflect(builder)`. Registering the same type under
    /// the same name again is a no-op, unless two modules both do it. Throws
    /// TypeRegistrationError when `name` belongs to another type, T has another name already, or
    /// a base T names in `Reflect` is not registered yet; the table is unchanged then.
    template <class T>
    TypeInfo& Register(const std::string& name);

    /// Runs each module's function once, in the order given; a module already run is skipped, so
    /// the application may ask again. Throws TypeRegistrationError as `Register` does.
    void RegisterModules(std::span<const TypeModule> modules);

    const TypeInfo* Find(const std::string& name) const;
    const TypeInfo* Find(std::type_index type) const;
    template <class T>
    const TypeInfo* Find() const {
        return Find(std::type_index(typeid(T)));
    }
    /// Registered types in registration order.
    const std::vector<std::unique_ptr<TypeInfo>>& types() const { return types_; }

    /// The registered name of a type, else its simple C++ name.
    std::string NameOf(std::type_index type) const;

    /// A registered base for `derived`'s `Reflect`; throws TypeRegistrationError when missing.
    const TypeInfo& Base(const TypeInfo& derived, std::type_index base) const;

private:
    /// The type already registered as (type, name), or nullptr for a new one; throws on a clash.
    TypeInfo* Existing(std::type_index type, const std::string& name) const;
    std::string Where(const std::string& module) const;
    TypeInfo& Add(std::unique_ptr<TypeInfo> info);
    std::vector<std::unique_ptr<TypeInfo>> types_;
    std::unordered_map<std::string, TypeInfo*> byName_;
    std::unordered_map<std::type_index, TypeInfo*> byType_;
    std::unordered_set<std::string> modulesRun_;
    std::string module_;  ///< the module running now, for messages
};

}  // namespace platform

#include "platform/core/TypeBuilder.h"

namespace platform {

template <class T>
TypeInfo& TypeRegistry::Register(const std::string& name) {
    if (TypeInfo* existing = Existing(typeid(T), name)) return *existing;
    auto info = std::make_unique<TypeInfo>();
    info->name = name;
    info->type = typeid(T);
    info->module = module_;
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
        info->create = [] { return static_cast<void*>(new T()); };
    }
    info->destroy = [](void* p) { delete static_cast<T*>(p); };
    info->isComponent = IsComponentType<T>();
    if constexpr (IsComponentType<T>()) {
        // A callback named through T but declared in Component is not overridden.
        unsigned mask = 0;
        if (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) mask |= kCallsUpdate;
        if (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) mask |= kCallsFixedUpdate;
        info->callbacks = mask;
    }
    // Reflected before it joins the table: a missing base leaves the table as it was.
    TypeBuilder<T> builder(*info, *this);
    T::Reflect(builder);
    return Add(std::move(info));
}

}  // namespace platform
