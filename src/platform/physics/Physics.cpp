/*
 * Static entry points that forward queries and settings to the current PhysicsSystem or its world.
 * The system is looked up on every call, so nothing is cached here; without one, setters are
 * dropped and getters return fixed defaults. Raycast also turns the raw hit's handle into the
 * components game code works with.
 */
#include "platform/physics/Physics.h"

#include "platform/core/Component.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSystem.h"

namespace platform {

// hit is written only on success: a miss, no system, or a handle without a collider returns false
// and leaves it untouched.
bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, std::uint32_t layerMask) {
    PhysicsSystem* physics = PhysicsSystem::Current();
    if (physics == nullptr) return false;
    auto found = physics->RayCast(origin, direction, maxDistance, layerMask, physics->queriesHitTriggers);
    if (!found) return false;
    Collider* collider = physics->ColliderOf(found->handle);
    if (collider == nullptr) return false;
    hit.point = found->point;
    hit.normal = found->normal;
    hit.distance = found->distance;
    hit.collider = collider;
    hit.transform = &collider->transform();
    hit.rigidbody = collider->attachedRigidbody();
    return true;
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, std::uint32_t layerMask) {
    RaycastHit ignored;
    return Raycast(origin, direction, ignored, maxDistance, layerMask);
}

bool Physics::queriesHitTriggers() {
    PhysicsSystem* physics = PhysicsSystem::Current();
    return physics == nullptr || physics->queriesHitTriggers;
}

void Physics::setQueriesHitTriggers(bool value) {
    if (PhysicsSystem* physics = PhysicsSystem::Current()) physics->queriesHitTriggers = value;
}

// The world is told which layers collide, so the flag is inverted: ignore = true passes false.
void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    if (PhysicsSystem* physics = PhysicsSystem::Current()) physics->world().SetLayerCollision(layer1, layer2, !ignore);
}

// With no system, no pair counts as ignored.
bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    PhysicsSystem* physics = PhysicsSystem::Current();
    return physics != nullptr && !physics->world().LayersCollide(layer1, layer2);
}

Vector3 Physics::gravity() {
    PhysicsSystem* physics = PhysicsSystem::Current();
    return physics ? physics->world().GetGravity() : Vector3{0, -9.81f, 0};
}

void Physics::setGravity(Vector3 value) {
    if (PhysicsSystem* physics = PhysicsSystem::Current()) physics->world().SetGravity(value);
}

}  // namespace platform
