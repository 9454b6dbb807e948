/*
 * Walks its object toward currentTarget once per frame, using the frame's delta time. ClearTarget
 * ends the chase, and followerTarget is stored without influencing movement.
 */
#include "platform/ai/EnemyAIEvents.h"

#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/math/Quaternion.h"
#include "platform/time/Time.h"

namespace platform {

void EnemyAIEvents::Update() { MoveTowardTarget(Time::deltaTime()); }

void EnemyAIEvents::ClearTarget(bool clearFollowerTarget) {
    currentTarget.Reset();
    if (clearFollowerTarget) followerTarget.Reset();
}

void EnemyAIEvents::MoveTowardTarget(float seconds) {
    Transform* target = currentTarget.Get();
    if (target == nullptr) return;
    Transform& self = transform();
    Vector3 here = self.position();
    // Enemies walk; the target's height (a jumping player, a camera) must not lift them.
    Vector3 flat = target->position() - here;
    flat.y = 0.0f;
    float distance = flat.magnitude();
    // The zero test also protects the division below when stoppingDistance is zero or negative.
    if (distance <= stoppingDistance || distance == 0.0f) return;
    // The direction has no height, so the enemy turns without tilting up or down.
    self.setRotation(Quaternion::LookRotation(flat));
    float step = moveSpeed * seconds;
    // Prevents overshooting the stopping ring: at distance 1.05 with a stop of 1, a step of 0.2 is
    // cut to 0.05.
    if (step > distance - stoppingDistance) step = distance - stoppingDistance;
    self.setPosition(here + flat / distance * step);
}

void EnemyAIEvents::Reflect(TypeBuilder<EnemyAIEvents>& t) {
    t.Base<Component>()
        .Field("currentTarget", &EnemyAIEvents::currentTarget)
        .Field("followerTarget", &EnemyAIEvents::followerTarget)
        .Field("moveSpeed", &EnemyAIEvents::moveSpeed)
        .Field("stoppingDistance", &EnemyAIEvents::stoppingDistance)
        .Op("ClearTarget", &EnemyAIEvents::ClearTarget);
}

}  // namespace platform
