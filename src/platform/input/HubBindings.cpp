#include "platform/input/HubBindings.h"

#include "platform/core/Scene.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/KeyCode.h"

namespace platform {

namespace {

constexpr const char* kHubType = "Manager";
constexpr int kSearchEvery = 30;  // refreshes

struct BindingField {
    const char* field;
    const char* label;
};

// keyEscape has no button: nothing in the game reads it.
constexpr BindingField kButtons[] = {
    {"keyAttack", "Attack"}, {"keyJump", "Jump"},     {"keyRun", "Run"},       {"keyInteract", "Use"},
    {"keyCrough", "Crouch"}, {"keyDropItem", "Drop"}, {"keyHideItem", "Hide"},
};

const FieldInfo* Field(const Component& hub, const char* name) {
    const TypeInfo* type = TypeRegistry::Global().Find(std::type_index(typeid(hub)));
    return type != nullptr ? type->FindField(name) : nullptr;
}

}  // namespace

void HubBindings::Refresh(Scene& scene) {
    if (scene_ == &scene && hub_) return;
    // A scene without a hub is searched again now and then: its hub may be activated later.
    if (scene_ == &scene && ++sinceSearch_ < kSearchEvery) return;
    sinceSearch_ = 0;
    scene_ = &scene;
    hub_.Reset();
    const TypeInfo* type = TypeRegistry::Global().Find(std::string(kHubType));
    if (type == nullptr) return;
    for (Component* c : scene.Ordered())
        if (!c->isDestroyed() && c->gameObject().activeInHierarchy() && std::type_index(typeid(*c)) == type->type) {
            hub_ = Ref<Component>(c);
            return;
        }
}

bool HubBindings::ReadBool(const char* name) const {
    Component* hub = hub_.Get();
    if (hub == nullptr) return false;
    const FieldInfo* f = Field(*hub, name);
    if (f == nullptr) return false;
    // The table's accessors take a pointer to the registered type itself: the most derived object.
    Value v = f->write(dynamic_cast<const void*>(hub));
    return v.kind() == Value::Kind::Bool && v.AsBool();
}

bool HubBindings::mobileControl() const { return ReadBool("mobileControl"); }

std::vector<HubBindings::Binding> HubBindings::Bindings() const {
    std::vector<Binding> out;
    Component* hub = hub_.Get();
    if (hub == nullptr) return out;
    for (const BindingField& b : kButtons) {
        const FieldInfo* f = Field(*hub, b.field);
        if (f == nullptr) continue;
        Value v = f->write(dynamic_cast<const void*>(hub));
        if (!v.IsNumber()) continue;
        std::string_view name = KeyCodeName(static_cast<KeyCode>(v.AsInt()));
        if (!name.empty()) out.push_back({std::string(name), b.label});
    }
    return out;
}

}  // namespace platform
