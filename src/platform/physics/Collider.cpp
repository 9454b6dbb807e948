/*
 * Ties a collider's life to the physics system: waking registers it, destruction removes it, and
 * later calls go through system_. While that link is null, removal is skipped and no Rigidbody is
 * reported.
 */
#include "platform/physics/Collider.h"

#include "platform/core/EngineContext.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/PhysicsSystem.h"

namespace platform {

Collider::~Collider() {
    // Deleted without OnDestroy (never part of a live scene's teardown): leave quietly.
    if (system_) system_->Unregister(*this, false);
}

Rigidbody* Collider::attachedRigidbody() const { return system_ ? system_->BodyOf(*this) : nullptr; }

// With no current engine, nothing is registered.
void Collider::Awake() {
    if (EngineContext* engine = EngineContext::TryCurrent()) PhysicsSystem::Of(*engine).Register(*this);
}

void Collider::OnDestroy() {
    if (system_) system_->Unregister(*this);
}

void Collider::Reflect(TypeBuilder<Collider>& t) { t.Base<Component>().Field("isTrigger", &Collider::isTrigger); }

}  // namespace platform
