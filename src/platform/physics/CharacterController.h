#pragma once
#include "platform/physics/CharacterMotor.h"
#include "platform/physics/Collider.h"

namespace platform {

/// An upright capsule moved by code: sweeps, slides along what it touches and steps up small
/// ledges. It keeps `skinWidth` of air around itself, so standing on a floor its capsule's
/// bottom is `skinWidth` above it. It is never pushed by the simulation; it blocks rigid bodies
/// and enters triggers. A disabled controller neither moves nor collides.
class CharacterController final : public Collider {
public:
    float height = 2.0f;       ///< metres end to end, before the object's y scale; changing it resizes about `center`
    float radius = 0.5f;       ///< metres, before the object's x/z scale
    Vector3 center;            ///< local offset of the capsule's middle
    float skinWidth = 0.08f;   ///< metres of air kept around the capsule
    float stepOffset = 0.3f;   ///< metres; taller ledges block
    float slopeLimit = 45.0f;  ///< degrees; steeper ground is a wall

    /// Moves by `motion` (world metres, this frame or step). Grounded, velocity and the flags
    /// describe this move afterwards. Does nothing while disabled or inactive. A motion that is
    /// not finite is refused (reported once per run of them): the character stays put.
    CollisionFlags Move(Vector3 motion);
    /// The last move touched walkable ground below.
    bool isGrounded() const { return grounded_; }
    /// metres per second: the last move's actual displacement over the frame time it ran in
    Vector3 velocity() const { return velocity_; }
    CollisionFlags collisionFlags() const { return flags_; }

    static void Reflect(TypeBuilder<CharacterController>& t);

protected:
    ShapeDesc WorldShape(Vector3 lossyScale) const override;
    Vector3 LocalCenter() const override { return center; }
    ShapeKey Key() const override { return {center.x, center.y, center.z, height, radius, 0, 0, 0}; }

private:
    CharacterShape ShapeFor(Vector3 lossyScale) const;

    bool grounded_ = false;
    Vector3 velocity_;
    CollisionFlags flags_ = CollisionFlags::None;
    bool refusing_ = false;
    float groundY_ = 0.0f;
};

}  // namespace platform
