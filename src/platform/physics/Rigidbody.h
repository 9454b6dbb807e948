#pragma once
#include "platform/core/Component.h"
#include "platform/math/Vector3.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform {

class PhysicsSystem;

/// Makes the collider on the same object a simulated body. After each physics step the
/// object's transform is moved to the body's pose. A kinematic body instead follows its
/// transform (including a parent's motion) every step and pushes dynamic bodies aside.
///
/// Without a collider on its object there is nothing to simulate. Colliders on other objects
/// (children included) stay static colliders that follow their own transforms.
class Rigidbody final : public Component {
public:
    float mass = 1.0f;  ///< kilograms; values below 0.001 count as 0.001
    bool useGravity = true;
    bool isKinematic = false;

    /// metres per second; for a kinematic body, its motion over the last step
    Vector3 velocity() const;
    /// Wakes the body; ignored while kinematic. Before the body exists it becomes its start velocity.
    void setVelocity(Vector3 v);
    bool IsSleeping() const;

    ~Rigidbody() override;
    void Awake() override;
    void OnDestroy() override;

    static void Reflect(TypeBuilder<Rigidbody>& t);

private:
    friend class PhysicsSystem;
    PhysicsSystem* system_ = nullptr;
    PhysicsHandle handle_;
    Vector3 startVelocity_;
};

}  // namespace platform
