#pragma once
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace platform {

/// What an instruction, condition or property runs with. Weak handles, so a run that waits
/// sees a destroyed object as unset instead of a dangling pointer.
struct Args {
    Args() = default;
    explicit Args(GameObject* selfObject, GameObject* targetObject = nullptr)
        : self(selfObject), target(targetObject) {}

    Ref<GameObject> self;    ///< the object running the list
    Ref<GameObject> target;  ///< what the run acts on; empty when the list runs with no target
};

}  // namespace platform
