#include "platform/core/Ref.h"

#include "platform/core/EngineContext.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"

namespace platform {

namespace {

std::string FieldIn(const GameObject& go, const void* ref) {
    for (const auto& c : go.components()) {
        const TypeInfo* info = TypeRegistry::Global().Find(typeid(*c));
        if (info == nullptr) continue;
        const void* self = dynamic_cast<const void*>(c.get());
        for (const FieldInfo& f : info->fields)
            if (f.address && f.address(self) == ref)
                return " (the field " + f.name + " of the " + info->name + " on \"" + go.Path() + "\")";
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
