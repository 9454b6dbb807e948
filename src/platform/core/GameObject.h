#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Value.h"

namespace platform {

class Component;
class Scene;
class Transform;

/// A scene object: name, tag, layer, active flag, a Transform and ordered components.
class GameObject final : public Object {
public:
    explicit GameObject(std::string name = "GameObject");
    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;  ///< 0..31

    Transform& transform() const { return *transform_; }
    Scene* scene() const { return scene_; }

    bool activeSelf() const { return activeSelf_; }
    /// Active itself and all its parents.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Activating wakes components that never woke; deactivating ends their step sequences.
    void SetActive(bool active);
    bool CompareTag(const std::string& t) const { return tag == t; }

    /// Adds a component of type T; it wakes at once when this object is active in a live scene.
    /// The companions its type needs (a trigger zone's box collider) are added first unless present.
    template <class T>
    T* AddComponent() {
        auto c = std::make_unique<T>();
        T* raw = c.get();
        AddCompanionsOf(typeid(T));
        Attach(std::move(c));
        return raw;
    }
    /// Adds a component created by the reflection table, with its companions first unless
    /// `withCompanions` is false (a scene file adds them once all its listed components are in).
    Component* AddComponent(std::unique_ptr<Component> component, bool withCompanions = true);
    /// Adds, at the end, every companion that a component here needs and this object lacks.
    void AddMissingCompanions();

    template <class T>
    T* GetComponent() const;
    template <class T>
    void GetComponents(std::vector<T*>& out) const;
    /// This object first, then its children depth-first; inactive ones only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    /// Calls, at once, every component here whose type registers an operation `message`.
    /// No receiver is no error.
    void SendMessage(const std::string& message, const Value* argument = nullptr);

    /// Names from the root joined with '/'.
    std::string Path() const;
    GameObject* ParentObject() const;
    std::vector<GameObject*> ChildObjects() const;

private:
    friend class Scene;
    friend class Transform;
    Component* Attach(std::unique_ptr<Component> component);
    void AddCompanionsOf(const std::type_info& type);
    void RefreshActiveInHierarchy();
    void RefreshFlags();

    Transform* transform_ = nullptr;
    Scene* scene_ = nullptr;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyed_ = false;
    bool unloading_ = false;  ///< its scene is unloading it
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace platform

#include "platform/core/Component.h"

namespace platform {

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
void GameObject::GetComponents(std::vector<T*>& out) const {
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (GameObject* child : ChildObjects())
        if (T* t = child->template GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* o = this; o != nullptr; o = o->ParentObject())
        if (T* found = o->template GetComponent<T>()) return found;
    return nullptr;
}

}  // namespace platform
