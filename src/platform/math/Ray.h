/*
 * Finds points along a line from its start.
 */
#pragma once
#include "platform/math/Vector3.h"

namespace platform {

struct Ray {
    Vector3 origin;
    Vector3 direction;  ///< unit length
    // Unclamped: a negative distance lands behind `origin`.
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace platform
