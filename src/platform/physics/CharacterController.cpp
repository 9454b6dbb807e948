#include "platform/physics/CharacterController.h"

#include <algorithm>
#include <cmath>

#include "platform/core/EngineContext.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/time/Time.h"

namespace platform {

namespace {

// What the character carries (its children: the camera rig, the item in its hands) and its own
// colliders never block or push it: they move with it, so they would drive it along forever.
class CarriedFilter final : public QueryFilter {
public:
    explicit CarriedFilter(const Transform& carrier) : carrier_(carrier) {}
    bool Accepts(void* user) const override {
        auto* collider = static_cast<Collider*>(user);
        return collider == nullptr || !collider->transform().IsChildOf(&carrier_);
    }

private:
    const Transform& carrier_;
};

bool IsFinite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Float round trips (position + motion - position) wobble in the last bits; a move that went
// exactly where it was asked reports exactly the asked speed.
float Speed(float asked, float moved, float dt) {
    return std::fabs(moved - asked) <= 1e-5f * std::max(1.0f, std::fabs(asked)) ? asked / dt : moved / dt;
}

}  // namespace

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
    if (!IsFinite(motion)) {
        // Once per run of bad moves: a broken input would otherwise report every frame.
        if (!refusing_)
            if (EngineContext* engine = EngineContext::TryCurrent())
                engine->ReportError(this, "Move", "InvalidMotion", "refused a move that is not a finite number");
        refusing_ = true;
        return flags_;
    }
    refusing_ = false;
    PhysicsHandle self = physics->HandleOf(*this);

    Transform& t = transform();
    Vector3 scale = t.lossyScale();
    CharacterShape shape = ShapeFor(scale);
    // The capsule stays upright whatever the object's rotation; only its offset turns.
    shape.center = t.rotation() * Vector3::Scale(center, scale);

    CharacterMotor motor(physics->world(), self);
    CarriedFilter carried(t);
    motor.SetFilter(&carried);
    motor.SetGround(grounded_, groundY_);
    Vector3 start = t.position();
    MoveResult result = motor.Move(start, motion, shape, physics->world().LayerCollisionMask(gameObject().layer));
    t.setPosition(result.position);
    physics->CharacterMoved(*this, result.position + shape.center);

    float dt = Time::deltaTime();
    Vector3 moved = result.position - start;
    velocity_ = dt > 0.0f
                    ? Vector3{Speed(motion.x, moved.x, dt), Speed(motion.y, moved.y, dt), Speed(motion.z, moved.z, dt)}
                    : Vector3{};
    grounded_ = result.grounded;
    groundY_ = result.groundY;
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
