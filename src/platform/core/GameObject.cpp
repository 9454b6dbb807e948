/*
 * Builds a scene object from an ordered component list, keeps its cached active flag in step with
 * its ancestors, and delivers messages by operation name. Both ways of adding a component end in
 * Attach, which sets owner and cached flag before the scene hears of it. SetActive leads through
 * RefreshActiveInHierarchy to RefreshFlags, which corrects the whole subtree before anything
 * wakes.
 */
#include "platform/core/GameObject.h"

#include "platform/core/EngineContext.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"

namespace platform {

GameObject::GameObject(std::string objectName) : name(std::move(objectName)) {
    auto t = std::make_unique<Transform>();
    // components_ owns the Transform; this pointer only borrows it, so it must be taken before the
    // move.
    transform_ = t.get();
    t->SetOwner(this);
    components_.push_back(std::move(t));
}

GameObject::~GameObject() = default;

Component* GameObject::AddComponent(std::unique_ptr<Component> component, bool withCompanions) {
    // typeid of the dereferenced pointer gives the concrete class, whose companions end up earlier
    // in the list.
    if (withCompanions && component) AddCompanionsOf(typeid(*component));
    return Attach(std::move(component));
}

void GameObject::AddMissingCompanions() {
    // Indexes, not iterators: companions join the same list.
    for (size_t i = 0; i < components_.size(); ++i) AddCompanionsOf(typeid(*components_[i]));
}

void GameObject::AddCompanionsOf(const std::type_info& type) {
    const TypeInfo* info = TypeRegistry::Global().Find(std::type_index(type));
    if (info == nullptr) return;
    for (const CompanionInfo& companion : info->companions) {
        // Checked afresh for each companion, since adding the one before may have brought this one
        // along through its own companions.
        bool present = false;
        for (const auto& c : components_) present = present || companion.serves(*c);
        if (!present) AddComponent(std::unique_ptr<Component>(companion.create()));
    }
}

Component* GameObject::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->SetOwner(this);
    // Copied before Wake, so the component does not meet the scene with a stale flag.
    raw->ownerActive_ = activeInHierarchy_;
    components_.push_back(std::move(component));
    if (scene_ != nullptr) {
        scene_->MarkOrderDirty();
        scene_->Wake(raw);
    }
    return raw;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    // Under an inactive parent only this flag changes; the hierarchy flag stays false and nothing
    // wakes.
    activeSelf_ = active;
    RefreshActiveInHierarchy();
}

void GameObject::RefreshActiveInHierarchy() {
    bool was = activeInHierarchy_;
    RefreshFlags();
    // Wake after all flags are right, so the subtree wakes in scene order.
    if (!was && activeInHierarchy_ && scene_ != nullptr) scene_->WakeTree(this);
}

void GameObject::RefreshFlags() {
    Transform* p = transform_->parent();
    bool now = activeSelf_ && (p == nullptr || p->gameObject().activeInHierarchy_);
    // Descendants depend on this object only through this flag, so when it is unchanged the
    // descent can stop.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    transform_->QueueChange();
    for (auto& c : components_) c->ownerActive_ = now;
    for (Transform* c : transform_->children()) c->gameObject().RefreshFlags();
}

void GameObject::SendMessage(const std::string& message, const Value* argument) {
    auto& registry = TypeRegistry::Global();
    // Copy: a receiver may add components.
    std::vector<Component*> receivers;
    for (const auto& c : components_) receivers.push_back(c.get());
    for (Component* c : receivers) {
        const TypeInfo* info = registry.Find(typeid(*c));
        if (info == nullptr) continue;
        const OperationInfo* op = info->FindOperation(message);
        if (op == nullptr) continue;
        // Yields the address of the complete object, matching the concrete type under which the
        // operation was found.
        void* self = dynamic_cast<void*>(c);
        op->invoke(self, argument);
    }
}

GameObject* GameObject::ParentObject() const {
    Transform* p = transform_->parent();
    return p ? &p->gameObject() : nullptr;
}

std::vector<GameObject*> GameObject::ChildObjects() const {
    std::vector<GameObject*> out;
    for (Transform* c : transform_->children()) out.push_back(&c->gameObject());
    return out;
}

std::string GameObject::Path() const {
    std::string path = name;
    // Prepends while climbing: C under B under A grows from "C" to "B/C" to "A/B/C".
    for (Transform* p = transform_->parent(); p != nullptr; p = p->parent()) path = p->gameObject().name + "/" + path;
    return path;
}

}  // namespace platform
