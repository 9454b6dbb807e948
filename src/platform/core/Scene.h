#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace platform {

/// The objects of one loaded scene, their order and their destruction.
class Scene {
public:
    explicit Scene(std::string name = "Scene");
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    std::string name;
    std::string path;     ///< file it was loaded from, if any
    int buildIndex = -1;  ///< index in the build list, -1 when not listed

    /// A new object (root, or last child of `parent`). It wakes when the scene is live.
    GameObject* CreateObject(const std::string& objectName, Transform* parent = nullptr);
    const std::vector<GameObject*>& roots() const { return roots_; }
    /// Object by names from the root joined with '/' (first match in scene order).
    GameObject* FindByPath(const std::string& objectPath) const;

    /// Every component of type T in scene order; inactive objects only when asked.
    template <class T>
    void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false);
    template <class T>
    T* FindObjectOfType(bool includeInactive = false);

    /// Deep copy of `original` (its tree and component fields; references inside the tree point
    /// to the clones) as the last child of `parent` (nullptr: a root), keeping its local placement.
    /// Throws EngineError ("CloneError") and builds nothing when a component in the tree is of an
    /// unregistered type or one without a default constructor.
    GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
    /// The same, placed at a world position and rotation.
    GameObject* Instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                            Transform* parent = nullptr);

    /// Marks for destruction at the end of the frame (at once when the scene is not live).
    void Destroy(GameObject* object);
    void Destroy(Component* component);

    /// Every component in scene order (depth-first, then creation order); rebuilt when changed.
    const std::vector<Component*>& Ordered();
    /// The components of `Ordered()` whose type has an Update (or FixedUpdate) callback.
    const std::vector<Component*>& UpdateOrder();
    const std::vector<Component*>& FixedUpdateOrder();
    void MarkOrderDirty() { orderDirty_ = true; }

    bool live() const { return live_; }
    /// Makes the scene live and wakes every component on an active object, in scene order.
    void Activate();
    /// Deletes what was marked, running OnDestroy of woken components first.
    void FlushDestroyed();
    /// Destroys everything at once (scene unload), running OnDestroy of woken components.
    void Unload();
    /// Components woken but not started; the engine starts them in its first-frame phase.
    std::vector<Component*>& startQueue() { return startQueue_; }

    /// While on, every transform moved (itself or a parent), re-parented, (de)activated or marked
    /// for destruction joins a change list once until `TakeChanged`. Off until a system that
    /// takes the list turns it on, so no list grows unread; deleted objects leave the list.
    void TrackChanges(bool on);
    bool tracksChanges() const { return trackChanges_; }
    /// Swaps the changed transforms into `out` (its old contents dropped) and starts a new list.
    /// They are alive now; use them before any object can be deleted.
    void TakeChanged(std::vector<Transform*>& out);

private:
    friend class GameObject;
    friend class Transform;
    void AddRoot(GameObject* object) {
        roots_.push_back(object);
        orderDirty_ = true;
    }
    void RemoveRoot(GameObject* object);
    void QueueChanged(Transform* transform);
    void ForgetChanged(Transform* transform);
    void Wake(Component* component);
    void WakeTree(GameObject* object);
    void CollectOrder(GameObject* object);
    void DestroyNow(GameObject* object);
    /// Unload's first pass: OnDestroy of a tree, children first; collects its objects.
    void RunOnDestroyTree(GameObject* object, std::vector<GameObject*>& gone);
    void DestroyComponentNow(Component* component);
    /// Throws EngineError ("CloneError") when a component in the tree cannot be copied.
    static void RequireCloneable(const GameObject& original);
    GameObject* CloneTree(const GameObject& original, Transform* parent, std::vector<std::pair<Object*, Object*>>& map,
                          std::vector<std::pair<const Component*, Component*>>& comps);

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<GameObject*> roots_;
    std::vector<Component*> order_;
    std::vector<Component*> updateOrder_;
    std::vector<Component*> fixedOrder_;
    std::vector<Component*> startQueue_;
    std::vector<GameObject*> doomedObjects_;
    std::vector<Component*> doomedComponents_;
    std::vector<Transform*> changed_;
    bool orderDirty_ = true;
    bool live_ = false;
    bool trackChanges_ = false;
};

template <class T>
void Scene::FindObjectsOfType(std::vector<T*>& out, bool includeInactive) {
    for (Component* c : Ordered()) {
        if (c->destroyed_ || (!includeInactive && !c->gameObject().activeInHierarchy())) continue;
        if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
    }
}

template <class T>
T* Scene::FindObjectOfType(bool includeInactive) {
    for (Component* c : Ordered()) {
        if (c->destroyed_ || (!includeInactive && !c->gameObject().activeInHierarchy())) continue;
        if (auto* t = dynamic_cast<T*>(c)) return t;
    }
    return nullptr;
}

}  // namespace platform
