#pragma once
#include <string>

#include "platform/core/Object.h"

namespace platform {

class Collider;
class GameObject;
class Routine;
class Transform;
template <class T>
class TypeBuilder;

/// Base of everything attached to a GameObject.
///
/// Lifecycle contract (the engine keeps it; components rely on it):
/// - `Awake` runs once, when the owning object is first active in the hierarchy (an object
///   loaded inactive is woken when first activated). Other components of the scene may not have
///   woken yet; reach only this object's own components.
/// - `Start` runs once, before the first `Update`, during the first-frame phase of a frame.
/// - `Update` runs every frame; `FixedUpdate` every physics step (0.02 s of scaled time).
/// - Trigger callbacks come after the physics simulation of a step.
/// - Inactive objects and disabled components get no frame, physics or trigger callbacks.
/// - Within a phase components run in scene order (depth-first file order, then clones).
/// - `OnDestroy` runs when a woken component is destroyed (scene unload included).
/// Engine errors thrown from a callback are reported and the next component still runs.
class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    /// Disabled components get no frame, physics or trigger callbacks. Transform ignores it.
    bool enabled = true;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const { return *transform_; }
    /// Enabled, woken and on an object active in the hierarchy.
    bool isActiveAndEnabled() const { return enabled && awoken_ && !destroyed_ && ownerActive_; }
    /// Marked for destruction (still alive until the end of the frame).
    bool isDestroyed() const { return destroyed_; }

    virtual void Awake() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnDestroy() {}

    /// Starts a step sequence owned by this component: its first step runs at once, inside this
    /// call. It ends with its owner (destroyed or deactivated). Never stops another sequence.
    void StartCoroutine(Routine routine);
    /// Runs the registered operation `operation` of this component after `delay` scaled seconds.
    void Invoke(const std::string& operation, float delay);

    template <class T>
    T* GetComponent() const;

    /// Registered type name ("PlayerController"), else the simple C++ name.
    std::string TypeName() const;

    static void Reflect(TypeBuilder<Component>& t);

private:
    friend class GameObject;
    friend class Scene;
    friend class Engine;
    /// Joins `owner`; the transform is kept here too, as the frame loop reaches it per component.
    void SetOwner(GameObject* owner);
    GameObject* owner_ = nullptr;
    Transform* transform_ = nullptr;
    unsigned callbacks_ = 0;  ///< filled from the type table when the scene orders components
    bool callbacksKnown_ = false;
    bool awoken_ = false;
    bool started_ = false;
    bool ownerActive_ = false;  ///< mirrors the owner's activeInHierarchy so the frame loop stays on this object
    bool destroyed_ = false;
};

}  // namespace platform

#include "platform/core/GameObject.h"

namespace platform {

inline void Component::SetOwner(GameObject* owner) {
    owner_ = owner;
    transform_ = &owner->transform();
}

template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}

}  // namespace platform
