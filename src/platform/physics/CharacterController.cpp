#include "platform/physics/CharacterController.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/time/Time.h"

namespace platform {

CharacterShape CharacterController::ShapeFor(Vector3 s) const {
    CharacterShape shape;
    shape.height = height * std::fabs(s.y);
    shape.radius = radius * std::max(std::fabs(s.x), std::fabs(s.z));
    shape.skinWidth = skinWidth;
    shape.stepOffset = stepOffset;
    shape.slopeLimit = slopeLimit;
    return shape;
}

ShapeDesc CharacterController::WorldShape(Vector3 lossyScale) const {
    CharacterShape s = ShapeFor(lossyScale);
    return ShapeDesc::Capsule(s.radius, s.height);
}

CollisionFlags CharacterController::Move(Vector3 motion) {
    PhysicsSystem* physics = system();
    if (physics == nullptr || !isActiveAndEnabled()) return CollisionFlags::None;
    PhysicsHandle self = physics->HandleOf(*this);

    Transform& t = transform();
    Vector3 scale = t.lossyScale();
    CharacterShape shape = ShapeFor(scale);
    // The capsule stays upright whatever the object's rotation; only its offset turns.
    shape.center = t.rotation() * Vector3::Scale(center, scale);

    CharacterMotor motor(physics->world(), self);
    motor.SetGrounded(grounded_);
    Vector3 start = t.position();
    MoveResult result = motor.Move(start, motion, shape, physics->world().LayerCollisionMask(gameObject().layer));
    t.setPosition(result.position);
    physics->CharacterMoved(*this, result.position + shape.center);

    float dt = Time::deltaTime();
    velocity_ = dt > 0.0f ? (result.position - start) / dt : Vector3{};
    grounded_ = result.grounded;
    flags_ = result.flags;
    return flags_;
}

void CharacterController::Reflect(TypeBuilder<CharacterController>& t) {
    t.Base<Collider>()
        .Field("height", &CharacterController::height)
        .Field("radius", &CharacterController::radius)
        .Field("center", &CharacterController::center)
        .Field("skinWidth", &CharacterController::skinWidth)
        .Field("stepOffset", &CharacterController::stepOffset)
        .Field("slopeLimit", &CharacterController::slopeLimit)
        .Property("isGrounded", [](const CharacterController& c) { return c.isGrounded(); })
        .Property("velocity", [](const CharacterController& c) { return c.velocity(); });
}

}  // namespace platform
