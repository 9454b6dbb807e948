#include "platform/core/Ref.h"

#include <optional>

#include "platform/core/EngineContext.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"

namespace platform {

namespace {

/// Where `ref` sits among the fields of `self` (a registered `info`), records inside them too.
struct Place {
    std::string field;  ///< "target of the SetActive"
    std::string path;   ///< from `self` to the record holding it: "actions.instructions[2]"; "" when direct
};

std::optional<Place> PlaceIn(const TypeInfo& info, const void* self, const void* ref) {
    for (const FieldInfo& f : info.fields) {
        if (f.address && f.address(self) == ref) return Place{f.name + " of the " + info.name, ""};
        if (!f.nested) continue;
        std::optional<Place> found;
        f.nested(self, [&](const void* record, std::type_index type, const std::string& index) {
            const TypeInfo* inner = TypeRegistry::Global().Find(type);
            if (inner == nullptr) return false;
            if (std::optional<Place> p = PlaceIn(*inner, record, ref))
                found = Place{p->field, f.name + index + (p->path.empty() ? "" : "." + p->path)};
            return found.has_value();
        });
        if (found) return found;
    }
    return std::nullopt;
}

std::string FieldIn(const GameObject& go, const void* ref) {
    for (const auto& c : go.components()) {
        const TypeInfo* info = TypeRegistry::Global().Find(typeid(*c));
        if (info == nullptr) continue;
        std::optional<Place> place = PlaceIn(*info, dynamic_cast<const void*>(c.get()), ref);
        if (!place) continue;
        if (place->path.empty()) return " (the field " + place->field + " on \"" + go.Path() + "\")";
        return " (the field " + place->field + " at " + place->path + " of the " + info->name + " on \"" + go.Path() +
               "\")";
    }
    for (const GameObject* child : go.ChildObjects())
        if (std::string found = FieldIn(*child, ref); !found.empty()) return found;
    return {};
}

}  // namespace

std::string ReferenceFieldOf(const void* ref) {
    // Only on the way to an error report, so a walk of the scene costs nothing in play.
    EngineContext* engine = EngineContext::TryCurrent();
    if (engine == nullptr) return {};
    for (const GameObject* root : engine->scene().roots())
        if (std::string found = FieldIn(*root, ref); !found.empty()) return found;
    return {};
}

}  // namespace platform
