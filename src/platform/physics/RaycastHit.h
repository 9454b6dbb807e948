#pragma once
#include "platform/math/Vector3.h"

namespace platform {

class Collider;
class Rigidbody;
class Transform;

/// What a ray cast met. The pointers are valid for the frame of the query.
struct RaycastHit {
    Vector3 point;          ///< metres, world
    Vector3 normal;         ///< unit, facing the ray's origin
    float distance = 0.0f;  ///< metres from the origin
    Collider* collider = nullptr;
    Transform* transform = nullptr;  ///< the collider's object's transform
    Rigidbody* rigidbody = nullptr;  ///< the body simulating the collider, if any
};

}  // namespace platform
