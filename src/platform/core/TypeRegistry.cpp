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

void* TypeInfo::UpcastTo(void* self, std::type_index base) const {
    if (base == type) return self;
    for (const auto& [t, cast] : upcasts)
        if (t == base) return cast(self);
    return nullptr;
}

std::string TypeInfo::Attribute(const std::string& key) const {
    for (const auto& [k, v] : attributes)
        if (k == key) return v;
    return {};
}

TypeRegistry& TypeRegistry::Global() {
    static TypeRegistry registry;
    return registry;
}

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
