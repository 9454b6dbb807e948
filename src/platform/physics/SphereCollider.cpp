/*
 * Scales the sphere's local radius to world size and registers its fields by name.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/TypeRegistry.h"

namespace platform {

ShapeDesc SphereCollider::WorldShape(Vector3 s) const {
    // Mirrored axes count by magnitude: scale (-3, 1, 2) turns radius 0.5 into 1.5.
    return ShapeDesc::Sphere(radius * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)}));
}

void SphereCollider::Reflect(TypeBuilder<SphereCollider>& t) {
    t.Base<Collider>().Field("center", &SphereCollider::center).Field("radius", &SphereCollider::radius);
}

}  // namespace platform
