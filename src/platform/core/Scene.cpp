/*
 * Owns a scene's objects through objects_, while roots_ and the transforms' children_ hold raw
 * links that give their order. Structural changes set orderDirty_, and the next Ordered call
 * rebuilds the flat component lists. Once Activate has turned live_ on, Wake calls Awake and
 * queues the component for its start, and Destroy only marks, leaving deletion to FlushDestroyed.
 * Instantiate checks the tree, builds bare clones, copies the fields and then wakes the result.
 * Unload runs OnDestroy over the trees before it frees any of their objects.
 */
#include "platform/core/Scene.h"

#include <algorithm>
#include <unordered_map>

#include "platform/core/Assets.h"
#include "platform/core/EngineContext.h"
#include "platform/core/EngineError.h"
#include "platform/core/ReadContext.h"
#include "platform/core/TypeRegistry.h"

namespace platform {

namespace {

/// Reads cloned fields: references into the cloned tree go to the clones.
class CloneContext final : public ReadContext {
public:
    // Keeps a reference to the map, not a copy, so the map must be complete and outlive the
    // context.
    explicit CloneContext(const std::unordered_map<Object*, Object*>& map) : map_(map) {}
    GameObject* FindObject(const std::string&) override { return nullptr; }
    // An object that is not in the map, nullptr included, comes back unchanged, so references out
    // of the cloned tree still point to the original target.
    Object* Remap(Object* original) override {
        auto it = map_.find(original);
        return it == map_.end() ? original : it->second;
    }
    std::shared_ptr<void> LoadAsset(std::type_index type, const std::string& assetPath) override {
        return Assets::Load(type, assetPath);
    }

private:
    const std::unordered_map<Object*, Object*>& map_;
};

}  // namespace

Scene::Scene(std::string sceneName) : name(std::move(sceneName)) {}

Scene::~Scene() {
    // Children before parents is not needed: objects only hold raw links to each other.
    roots_.clear();
    order_.clear();
    objects_.clear();
}

GameObject* Scene::CreateObject(const std::string& objectName, Transform* parent) {
    auto object = std::make_unique<GameObject>(objectName);
    GameObject* raw = object.get();
    raw->scene_ = this;
    objects_.push_back(std::move(object));
    if (parent != nullptr) {
        raw->transform_->parent_ = parent;
        parent->children_.push_back(raw->transform_);
    } else {
        roots_.push_back(raw);
    }
    // A root starts active; a child of an inactive parent starts inactive and is not woken below.
    raw->activeInHierarchy_ = parent == nullptr || parent->gameObject().activeInHierarchy();
    raw->transform_->ownerActive_ = raw->activeInHierarchy_;
    orderDirty_ = true;
    if (live_ && raw->activeInHierarchy_) WakeTree(raw);
    return raw;
}

void Scene::RemoveRoot(GameObject* object) {
    roots_.erase(std::remove(roots_.begin(), roots_.end(), object), roots_.end());
    // The object still belongs to objects_; only its place in the scene order is gone.
    orderDirty_ = true;
}

void Scene::TrackChanges(bool on) {
    trackChanges_ = on;
    if (on) return;
    // The slots must be reset with the list, or a later ForgetChanged would index into an empty
    // vector.
    for (Transform* t : changed_) t->changeSlot_ = Transform::kNotQueued;
    changed_.clear();
}

void Scene::TakeChanged(std::vector<Transform*>& out) {
    out.clear();
    // The swap also hands the caller's old buffer to changed_, so a vector reused from frame to
    // frame spares allocations.
    out.swap(changed_);
    // The slots referred to the list just handed out; once reset, a transform can join the new
    // one.
    for (Transform* t : out) t->changeSlot_ = Transform::kNotQueued;
}

// Does not look whether the transform is listed already: a second entry would overwrite the slot
// of the first, so callers must queue only while changeSlot_ is kNotQueued.
void Scene::QueueChanged(Transform* transform) {
    if (!trackChanges_) return;
    transform->changeSlot_ = static_cast<uint32_t>(changed_.size());
    changed_.push_back(transform);
}

// Removes in constant time by moving the last entry into the gap. With [A, B, C], forgetting A
// (slot 0) puts C in slot 0 and leaves [C, B], so the list keeps no order.
void Scene::ForgetChanged(Transform* transform) {
    uint32_t slot = transform->changeSlot_;
    if (slot == Transform::kNotQueued) return;
    Transform* last = changed_.back();
    changed_[slot] = last;
    last->changeSlot_ = slot;
    changed_.pop_back();
    // Must come last: when the transform is itself the last entry, the lines above have just
    // written its old slot back.
    transform->changeSlot_ = Transform::kNotQueued;
}

// For "Root/Child/Leaf" the root name is "Root" and its transform looks up "Child/Leaf". Several
// roots may share a name: when the rest is not found under one, the search goes on with the next.
GameObject* Scene::FindByPath(const std::string& objectPath) const {
    size_t slash = objectPath.find('/');
    std::string first = objectPath.substr(0, slash);
    for (GameObject* root : roots_) {
        if (root->name != first || root->destroyed_) continue;
        if (slash == std::string::npos) return root;
        if (Transform* t = root->transform().Find(objectPath.substr(slash + 1))) return &t->gameObject();
    }
    return nullptr;
}

// An object's own components come before those of its children, so a parent's components precede
// its descendants' in the lists.
void Scene::CollectOrder(GameObject* object) {
    for (const auto& c : object->components_) order_.push_back(c.get());
    for (Transform* child : object->transform_->children_) CollectOrder(&child->gameObject());
}

// Returns the member vector itself: a call after a structural change refills it, so a caller that
// loops over it must not trigger a rebuild on the way.
const std::vector<Component*>& Scene::Ordered() {
    if (orderDirty_) {
        order_.clear();
        updateOrder_.clear();
        fixedOrder_.clear();
        for (GameObject* root : roots_) CollectOrder(root);
        auto& registry = TypeRegistry::Global();
        for (Component* c : order_) {
            // The callback mask is looked up once per component and kept across rebuilds.
            if (!c->callbacksKnown_) {
                const TypeInfo* info = registry.Find(typeid(*c));
                // An unregistered type has no record of its callbacks, so its low eight bits are
                // all set rather than leaving it out.
                c->callbacks_ = info ? info->callbacks : 0xFFu;
                if (dynamic_cast<Transform*>(c) != nullptr) c->callbacks_ = 0;
                c->callbacksKnown_ = true;
            }
            if (c->callbacks_ & kCallsUpdate) updateOrder_.push_back(c);
            if (c->callbacks_ & kCallsFixedUpdate) fixedOrder_.push_back(c);
        }
        orderDirty_ = false;
    }
    return order_;
}

const std::vector<Component*>& Scene::UpdateOrder() {
    // Called for its rebuild; the filtered list is filled in the same pass.
    Ordered();
    return updateOrder_;
}

const std::vector<Component*>& Scene::FixedUpdateOrder() {
    Ordered();
    return fixedOrder_;
}

void Scene::Wake(Component* component) {
    if (!live_ || component->awoken_ || component->destroyed_) return;
    // Returns with awoken_ still false, so the component can be woken later, once its object is
    // active.
    if (!component->gameObject().activeInHierarchy()) return;
    // Set before the call, so a Wake that reaches this component again from inside its Awake
    // returns at once.
    component->awoken_ = true;
    if (dynamic_cast<Transform*>(component) != nullptr) {
        component->started_ = true;
        return;
    }
    EngineContext::Current().CallSafely(component, "Awake", [component] { component->Awake(); });
    // Queued after the Awake call, so a component woken from inside it stands ahead in the queue.
    startQueue_.push_back(component);
}

void Scene::WakeTree(GameObject* object) {
    if (!live_ || !object->activeInHierarchy_) return;
    // Index loop: Awake may add components to this object.
    for (size_t i = 0; i < object->components_.size(); ++i) Wake(object->components_[i].get());
    // A copy, since Awake may add or move children and so invalidate iterators of the original
    // vector. A child created meanwhile is woken by CreateObject.
    std::vector<Transform*> children = object->transform_->children_;
    for (Transform* child : children) WakeTree(&child->gameObject());
}

void Scene::Activate() {
    // Must precede the walk, as Wake and WakeTree do nothing while the scene is not live.
    live_ = true;
    std::vector<GameObject*> roots = roots_;
    for (GameObject* root : roots) WakeTree(root);
    Ordered();  // built while the level loads rather than in its first frame
}

// Builds objects and components with default field values and records each original with its
// clone. Needs RequireCloneable to have passed, since info and info->create are used unchecked.
// The top clone is not entered in roots_; Instantiate does that.
GameObject* Scene::CloneTree(const GameObject& original, Transform* parent,
                             std::vector<std::pair<Object*, Object*>>& map,
                             std::vector<std::pair<const Component*, Component*>>& comps) {
    auto object = std::make_unique<GameObject>(original.name);
    GameObject* clone = object.get();
    clone->scene_ = this;
    clone->tag = original.tag;
    clone->layer = original.layer;
    clone->activeSelf_ = original.activeSelf_;
    clone->activeInHierarchy_ = false;  // set once the whole tree is in place
    objects_.push_back(std::move(object));
    clone->transform_->localPosition_ = original.transform_->localPosition_;
    clone->transform_->localRotation_ = original.transform_->localRotation_;
    clone->transform_->localScale_ = original.transform_->localScale_;
    if (parent != nullptr) {
        clone->transform_->parent_ = parent;
        parent->children_.push_back(clone->transform_);
    }
    map.emplace_back(const_cast<GameObject*>(&original), clone);
    map.emplace_back(original.transform_, clone->transform_);
    auto& registry = TypeRegistry::Global();
    // Starts at 1 because slot 0 holds the Transform, which the new GameObject already has and
    // whose values were copied above.
    for (size_t i = 1; i < original.components_.size(); ++i) {
        const Component* source = original.components_[i].get();
        if (source->destroyed_) continue;
        const TypeInfo* info = registry.Find(typeid(*source));
        // With several base classes the Component part may lie at another address than the whole
        // object, so the pointer is adjusted before the cast.
        auto* created = static_cast<Component*>(info->UpcastTo(info->create(), typeid(Component)));
        std::unique_ptr<Component> component(created);
        component->SetOwner(clone);
        comps.emplace_back(source, component.get());
        map.emplace_back(const_cast<Component*>(source), component.get());
        clone->components_.push_back(std::move(component));
    }
    for (Transform* child : original.transform_->children_)
        CloneTree(child->gameObject(), clone->transform_, map, comps);
    return clone;
}

void Scene::RequireCloneable(const GameObject& original) {
    auto& registry = TypeRegistry::Global();
    // Visits the same components as CloneTree, skipping the Transform and destroyed ones; the two
    // loops must stay in step.
    for (size_t i = 1; i < original.components_.size(); ++i) {
        const Component* source = original.components_[i].get();
        if (source->destroyed_) continue;
        const TypeInfo* info = registry.Find(typeid(*source));
        if (info != nullptr && info->create) continue;
        const std::string type = SimpleTypeName(typeid(*source));
        throw EngineError("CloneError",
                          "cannot clone \"" + original.Path() + "\": its " + type +
                              (info == nullptr ? " is not a registered type: register it in its module's table"
                                               : " cannot be created: give it a default constructor"));
    }
    for (Transform* child : original.transform_->children_) RequireCloneable(child->gameObject());
}

GameObject* Scene::Instantiate(const GameObject& original, Transform* parent) {
    // Checked before anything is built: a failed clone leaves the scene as it was.
    RequireCloneable(original);
    std::vector<std::pair<Object*, Object*>> pairs;
    std::vector<std::pair<const Component*, Component*>> comps;
    // The whole tree is built before any field is copied, because a field may refer to an object
    // that comes later in the tree and the map must know its clone by then.
    GameObject* clone = CloneTree(original, parent, pairs, comps);
    if (parent == nullptr) roots_.push_back(clone);
    std::unordered_map<Object*, Object*> map(pairs.begin(), pairs.end());
    CloneContext ctx(map);
    auto& registry = TypeRegistry::Global();
    for (auto [source, target] : comps) {
        const TypeInfo* info = registry.Find(typeid(*source));
        // Casting to void yields the start of the most derived object, whichever base the pointer
        // had; the field functions work from that address.
        const void* from = dynamic_cast<const void*>(source);
        void* to = dynamic_cast<void*>(target);
        for (const FieldInfo& f : info->fields) {
            if (f.readOnly) continue;
            // The value goes through its written form, and reading it back with ctx turns
            // references inside the tree into references to clones.
            f.read(to, f.write(from), ctx);
        }
    }
    // Flags top-down, then wake in scene order.
    clone->activeInHierarchy_ = !clone->activeSelf_;
    clone->RefreshFlags();
    orderDirty_ = true;
    // Waking comes after the field copy, so Awake sees the copied values.
    if (live_ && clone->activeInHierarchy_) WakeTree(clone);
    return clone;
}

GameObject* Scene::Instantiate(const GameObject& original, Vector3 position, Quaternion rotation, Transform* parent) {
    GameObject* clone = Instantiate(original, parent);
    // In a live scene Awake of an active clone has run by now, with the original's local
    // placement.
    clone->transform().SetPositionAndRotation(position, rotation);
    return clone;
}

void Scene::Destroy(GameObject* object) {
    if (object == nullptr || object->destroyed_) return;
    if (!live_) {
        DestroyNow(object);
        return;
    }
    // Set before the recursion and tested on entry, so an object is listed for deletion only once.
    object->destroyed_ = true;
    for (auto& c : object->components_) c->destroyed_ = true;
    object->transform_->QueueChange();
    for (Transform* child : object->transform_->children_) Destroy(&child->gameObject());
    // Children were added by the recursion, so they stand before their parent in the list.
    doomedObjects_.push_back(object);
}

void Scene::Destroy(Component* component) {
    // A Transform cannot be destroyed alone; it goes with its object.
    if (component == nullptr || component->destroyed_ || dynamic_cast<Transform*>(component) != nullptr) return;
    if (!live_) {
        DestroyComponentNow(component);
        return;
    }
    component->destroyed_ = true;
    component->gameObject().transform_->QueueChange();
    doomedComponents_.push_back(component);
}

void Scene::DestroyComponentNow(Component* component) {
    if (component->awoken_)
        EngineContext::Current().CallSafely(component, "OnDestroy", [component] { component->OnDestroy(); });
    GameObject& owner = component->gameObject();
    auto& list = owner.components_;
    list.erase(std::remove_if(list.begin(), list.end(), [component](const auto& c) { return c.get() == component; }),
               list.end());
    // order_ keeps the deleted pointer until the next rebuild, so the flag must be set.
    orderDirty_ = true;
}

void Scene::DestroyNow(GameObject* object) {
    // A copy, because each child detaches itself from this object's children_ while it is
    // destroyed.
    std::vector<Transform*> children = object->transform_->children_;
    for (Transform* child : children) DestroyNow(&child->gameObject());
    for (auto& c : object->components_)
        if (c->awoken_ && EngineContext::TryCurrent() != nullptr) {
            Component* raw = c.get();
            EngineContext::Current().CallSafely(raw, "OnDestroy", [raw] { raw->OnDestroy(); });
        }
    if (object->transform_->parent_ != nullptr)
        object->transform_->DetachFromParent();
    else
        RemoveRoot(object);
    // Has to run while the object still exists, as the test asks each queued component for its
    // owner.
    startQueue_.erase(std::remove_if(startQueue_.begin(), startQueue_.end(),
                                     [object](Component* c) { return &c->gameObject() == object; }),
                      startQueue_.end());
    // Placed after OnDestroy and detaching, so an entry queued by either is dropped too.
    ForgetChanged(object->transform_);
    auto it = std::find_if(objects_.begin(), objects_.end(), [object](const auto& o) { return o.get() == object; });
    if (it != objects_.end()) {
        // Swapping with the last entry avoids shifting the vector; scene order comes from roots_
        // and children_, not from objects_. The pop then deletes the object.
        std::swap(*it, objects_.back());
        objects_.pop_back();
    }
    orderDirty_ = true;
}

void Scene::FlushDestroyed() {
    if (doomedObjects_.empty() && doomedComponents_.empty()) return;
    std::vector<Component*> comps;
    // Components go before objects: one marked singly may belong to a marked object, and its
    // pointer would dangle if the object went first. The swap lets OnDestroy mark further
    // components, which wait for the next flush.
    comps.swap(doomedComponents_);
    for (Component* c : comps) {
        startQueue_.erase(std::remove(startQueue_.begin(), startQueue_.end(), c), startQueue_.end());
        DestroyComponentNow(c);
    }
    std::vector<GameObject*> objects;
    // Taken only now, so objects marked by the OnDestroy calls above still go in this flush.
    objects.swap(doomedObjects_);
    // Only the tops of destroyed subtrees: DestroyNow takes the children along.
    for (GameObject* o : objects) {
        Transform* p = o->transform_->parent_;
        if (p != nullptr && p->gameObject().destroyed_) continue;
        DestroyNow(o);
    }
}

// Frees nothing, so OnDestroy can still reach objects whose own OnDestroy has run.
void Scene::RunOnDestroyTree(GameObject* object, std::vector<GameObject*>& gone) {
    std::vector<Transform*> children = object->transform_->children_;
    for (Transform* child : children) RunOnDestroyTree(&child->gameObject(), gone);
    // Indexed, since OnDestroy may add components and move the vector's storage.
    for (size_t i = 0; i < object->components_.size(); ++i) {
        Component* c = object->components_[i].get();
        if (c->awoken_ && EngineContext::TryCurrent() != nullptr)
            EngineContext::Current().CallSafely(c, "OnDestroy", [c] { c->OnDestroy(); });
    }
    object->unloading_ = true;
    gone.push_back(object);
}

void Scene::Unload() {
    // OnDestroy runs as DestroyNow runs it (children first, tree by tree); then every object of
    // those trees goes in one pass over the lists instead of a search and an erase per object.
    std::vector<GameObject*> roots = roots_;
    std::vector<GameObject*> gone;
    gone.reserve(objects_.size());
    for (GameObject* root : roots) RunOnDestroyTree(root, gone);
    // Done while the transforms still exist, because it reads and writes their slots.
    for (GameObject* o : gone) ForgetChanged(o->transform_);
    std::erase_if(roots_, [](GameObject* o) { return o->unloading_; });
    for (const auto& o : objects_) {
        // Made by an OnDestroy under a parent now going: it stays, as a root.
        Transform* parent = o->transform_->parent_;
        if (!o->unloading_ && parent != nullptr && parent->gameObject().unloading_) {
            o->transform_->parent_ = nullptr;
            roots_.push_back(o.get());
        }
    }
    // Survivors must drop their links to departing children before the next step deletes those.
    for (const auto& o : objects_)
        if (!o->unloading_)
            std::erase_if(o->transform_->children_, [](Transform* t) { return t->gameObject().unloading_; });
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->unloading_; });
    orderDirty_ = true;
    // These lists may hold pointers to what was just deleted, so they are emptied rather than
    // flushed.
    doomedObjects_.clear();
    doomedComponents_.clear();
    startQueue_.clear();
    // Turned off last: during the OnDestroy calls Destroy still only marks, so it does not delete
    // objects in the middle of the walk.
    live_ = false;
}

}  // namespace platform
