#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {

/// Enemy-AI stand-in: chases its current target on the ground plane and remembers the target
/// it follows when there is nothing to chase. Scene graphs clear the targets.
class EnemyAIEvents final : public Component {
public:
    Ref<Transform> currentTarget;   ///< chased while set
    Ref<Transform> followerTarget;  ///< kept for the level's graphs; never chased here
    float moveSpeed = 2.0f;         ///< metres per second
    float stoppingDistance = 1.0f;  ///< metres on the ground plane; closer than this it stands

    void Update() override;

    /// Forgets the current target, and the follower target too when `clearFollowerTarget`.
    void ClearTarget(bool clearFollowerTarget);
    /// One step of `seconds` toward the current target, turning to face it; no target: nothing.
    void MoveTowardTarget(float seconds);

    static void Reflect(TypeBuilder<EnemyAIEvents>& t);
};

}  // namespace platform
