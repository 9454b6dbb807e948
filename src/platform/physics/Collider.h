#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform {

class PhysicsSystem;
class Rigidbody;

/// Base of every collider component. A collider joins the physics world when its object wakes;
/// it is simulated as its object's Rigidbody when there is one, else it is static and follows
/// its transform when code moves it. The layer is the owning object's.
///
/// Geometry and trigger changes made by code take effect at the next physics step on a collider
/// with a Rigidbody or a CharacterController; on a static one within the bound that
/// PhysicsSystem documents (moves and activation changes still at the next step).
class Collider : public Component {
public:
    bool isTrigger = false;  ///< reports overlaps through OnTriggerEnter/Stay/Exit, never blocks

    /// The Rigidbody simulating this collider (one on the same object), or nullptr.
    Rigidbody* attachedRigidbody() const;

    ~Collider() override;
    void Awake() override;
    void OnDestroy() override;

    static void Reflect(TypeBuilder<Collider>& t);

protected:
    /// Fields that shape the geometry, packed so that a change is seen with one comparison.
    using ShapeKey = std::array<float, 8>;

    /// Geometry in world units for the object's lossy scale.
    virtual ShapeDesc WorldShape(Vector3 lossyScale) const = 0;
    /// Local-space middle of the shape.
    virtual Vector3 LocalCenter() const { return {}; }
    /// Turn of the shape within its object (a capsule lying along x or z).
    virtual Quaternion LocalShapeRotation() const { return Quaternion::identity(); }
    virtual ShapeKey Key() const = 0;
    /// Why WorldShape could not be built (reported once per change).
    virtual std::string ShapeProblem() const { return "the shape is invalid"; }
    /// The physics system this collider joined when it woke, or nullptr.
    PhysicsSystem* system() const { return system_; }

private:
    friend class PhysicsSystem;
    PhysicsSystem* system_ = nullptr;
    std::uint32_t entry_ = 0;
};

}  // namespace platform
