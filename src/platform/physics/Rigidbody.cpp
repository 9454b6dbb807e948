#include "platform/physics/Rigidbody.h"

#include "platform/core/EngineContext.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/PhysicsSystem.h"

namespace platform {

Rigidbody::~Rigidbody() {
    if (system_) system_->Unregister(*this);
}

void Rigidbody::Awake() {
    if (EngineContext* engine = EngineContext::TryCurrent()) PhysicsSystem::Of(*engine).Register(*this);
}

void Rigidbody::OnDestroy() {
    if (system_) system_->Unregister(*this);
}

Vector3 Rigidbody::velocity() const {
    if (system_ && system_->world().Contains(handle_)) return system_->world().GetVelocity(handle_);
    return startVelocity_;
}

void Rigidbody::setVelocity(Vector3 v) {
    // Settings changed just before (released from kinematic, then thrown) must reach the world
    // first, or the velocity would go to the old kinematic body and be dropped.
    if (system_) system_->ApplyBodySettings(*this);
    if (system_ && system_->world().Contains(handle_)) {
        if (!isKinematic) system_->world().SetVelocity(handle_, v);
        return;
    }
    startVelocity_ = v;
}

bool Rigidbody::IsSleeping() const { return system_ && system_->world().IsSleeping(handle_); }

void Rigidbody::Reflect(TypeBuilder<Rigidbody>& t) {
    t.Base<Component>()
        .Field("mass", &Rigidbody::mass)
        .Field("useGravity", &Rigidbody::useGravity)
        .Field("isKinematic", &Rigidbody::isKinematic)
        .Property("velocity", [](const Rigidbody& r) { return r.velocity(); });
}

}  // namespace platform
