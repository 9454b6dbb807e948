#pragma once
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/TypeInfo.h"

namespace platform {

template <class T>
class TypeBuilder;

/// The engine's table of reflected types, filled once at start-up by one function per class.
class TypeRegistry {
public:
    static TypeRegistry& Global();

    /// Registers T under `name` by calling `T::Reflect(builder)`. Registering twice is a no-op.
    template <class T>
    TypeInfo& Register(const std::string& name);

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

private:
    TypeInfo& Add(std::unique_ptr<TypeInfo> info);
    std::vector<std::unique_ptr<TypeInfo>> types_;
    std::unordered_map<std::string, TypeInfo*> byName_;
    std::unordered_map<std::type_index, TypeInfo*> byType_;
};

}  // namespace platform

#include "platform/core/TypeBuilder.h"

namespace platform {

template <class T>
TypeInfo& TypeRegistry::Register(const std::string& name) {
    if (auto it = byType_.find(typeid(T)); it != byType_.end()) return *it->second;
    auto info = std::make_unique<TypeInfo>();
    info->name = name;
    info->type = typeid(T);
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
    TypeInfo& added = Add(std::move(info));
    TypeBuilder<T> builder(added);
    T::Reflect(builder);
    return added;
}

}  // namespace platform
