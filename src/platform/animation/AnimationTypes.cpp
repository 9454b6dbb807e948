/*
 * Registers the pose record, then the Animator whose poses field holds such records.
 */
#include "platform/animation/AnimationTypes.h"

#include "platform/animation/Animator.h"
#include "platform/core/TypeRegistry.h"

namespace platform {

void RegisterAnimationTypes(TypeRegistry& r) {
    r.Register<AnimatorPose>("AnimatorPose");
    r.Register<Animator>("Animator");
}

}  // namespace platform
