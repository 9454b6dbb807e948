/*
 * Stores the reflected types and answers lookups by name, by C++ type and along a type's bases.
 * RegisterModules marks the running module, whose functions call Register; that checks for clashes
 * through Existing, builds the row and hands it to Add. Lookups return pointers into rows the
 * registry owns. Because a base must be found while a derived type is being reflected,
 * registration order matters.
 */
#include "platform/core/TypeRegistry.h"

#include "platform/core/Object.h"

namespace platform {

const FieldInfo* TypeInfo::FindField(const std::string& field) const {
    for (const auto& f : fields)
        if (f.name == field) return &f;
    return nullptr;
}

const OperationInfo* TypeInfo::FindOperation(const std::string& op) const {
    for (const auto& o : operations)
        if (o.name == op) return &o;
    return nullptr;
}

// The returned address can differ from `self`, since the stored cast applies the base's offset;
// use the result, not the original pointer, as the base.
void* TypeInfo::UpcastTo(void* self, std::type_index base) const {
    if (base == type) return self;
    for (const auto& [t, cast] : upcasts)
        if (t == base) return cast(self);
    return nullptr;
}

// A missing key and a key stored with an empty value look the same to the caller.
std::string TypeInfo::Attribute(const std::string& key) const {
    for (const auto& [k, v] : attributes)
        if (k == key) return v;
    return {};
}

TypeRegistry& TypeRegistry::Global() {
    // Built on the first call, so code running during static initialization can already use it.
    static TypeRegistry registry;
    return registry;
}

const TypeInfo& FindBaseType(const TypeRegistry& registry, const TypeInfo& derived, std::type_index base) {
    return registry.Base(derived, base);
}

std::string TypeRegistry::Where(const std::string& module) const {
    return module.empty() ? std::string() : " (in " + module + ")";
}

const TypeInfo& TypeRegistry::Base(const TypeInfo& derived, std::type_index base) const {
    if (const TypeInfo* found = Find(base)) return *found;
    const std::string baseName = SimpleTypeName(base.name());
    throw TypeRegistrationError("type \"" + derived.name + "\" derives from \"" + baseName +
                                "\", which is not registered yet: register \"" + baseName + "\" before \"" +
                                derived.name + "\"" + Where(derived.module));
}

// Must run before Add, which would overwrite map entries silently. The same type under the same
// name returns its row; a second name for the type, or a name held by another type, throws. Two
// different named modules registering one type also throw, while a registration outside any module
// passes.
TypeInfo* TypeRegistry::Existing(std::type_index type, const std::string& name) const {
    const TypeInfo* sameType = Find(type);
    const TypeInfo* sameName = Find(name);
    if (sameType != nullptr && sameType->name != name)
        throw TypeRegistrationError("type " + SimpleTypeName(type.name()) + " is registered twice, as \"" +
                                    sameType->name + "\"" + Where(sameType->module) + " and as \"" + name + "\"" +
                                    Where(module_) + ": register it once, in the module of its folder");
    if (sameType == nullptr && sameName != nullptr)
        throw TypeRegistrationError("type name \"" + name + "\" is taken twice, by " +
                                    SimpleTypeName(sameName->type.name()) + Where(sameName->module) + " and by " +
                                    SimpleTypeName(type.name()) + Where(module_) + ": give one of them another name");
    if (sameType == nullptr) return nullptr;
    // Two tables registering one type: the second would hide which module owns it.
    if (!module_.empty() && !sameType->module.empty() && sameType->module != module_)
        throw TypeRegistrationError("type \"" + name + "\" is registered twice, in " + sameType->module + " and in " +
                                    module_ + ": register it once, in the module of its folder");
    // Find gives a const pointer; the map is read again for the mutable one.
    return byType_.at(type);
}

void TypeRegistry::RegisterModules(std::span<const TypeModule> modules) {
    for (const TypeModule& m : modules) {
        if (modulesRun_.count(m.name) != 0) continue;
        module_ = m.name;
        try {
            m.registerTypes(*this);
        } catch (...) {
            // The module is not marked as run, so a later call tries it again. Types it added
            // before the failure stay registered, and repeating them within the same module is
            // harmless.
            module_.clear();
            throw;
        }
        module_.clear();
        modulesRun_.insert(m.name);
    }
}

// Both maps point at the heap object, not at the vector slot, so they stay valid when types_ grows
// and moves its owning pointers.
TypeInfo& TypeRegistry::Add(std::unique_ptr<TypeInfo> info) {
    TypeInfo& ref = *info;
    byName_[ref.name] = &ref;
    byType_[ref.type] = &ref;
    types_.push_back(std::move(info));
    return ref;
}

const TypeInfo* TypeRegistry::Find(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

std::string TypeRegistry::NameOf(std::type_index type) const {
    if (const TypeInfo* info = Find(type)) return info->name;
    return SimpleTypeName(type.name());
}

}  // namespace platform
