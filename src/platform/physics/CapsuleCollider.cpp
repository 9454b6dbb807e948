/*
 * Describes the capsule as an upright world shape plus the rotation that lays it along its chosen
 * axis. Both switches must read direction alike: 0 is x, 2 is z, and other values mean y.
 */
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/TypeRegistry.h"

namespace platform {

ShapeDesc CapsuleCollider::WorldShape(Vector3 s) const {
    float ax = std::fabs(s.x), ay = std::fabs(s.y), az = std::fabs(s.z);
    switch (direction) {
        case 0:
            // The radius takes the larger scale across the axis: radius 0.5 and height 2 at scale
            // (3, 1, 2) give 1 and 6.
            return ShapeDesc::Capsule(radius * std::max(ay, az), height * ax);
        case 2:
            return ShapeDesc::Capsule(radius * std::max(ax, ay), height * az);
        default:
            return ShapeDesc::Capsule(radius * std::max(ax, az), height * ay);
    }
}

Quaternion CapsuleCollider::LocalShapeRotation() const {
    // The world's capsules stand along y; lay them down for the other axes.
    switch (direction) {
        case 0:
            // This turns y onto -x, which is fine as a capsule's ends are alike.
            return Quaternion::AngleAxis(90.0f, Vector3::forward());
        case 2:
            return Quaternion::AngleAxis(90.0f, Vector3::right());
        default:
            return Quaternion::identity();
    }
}

void CapsuleCollider::Reflect(TypeBuilder<CapsuleCollider>& t) {
    t.Base<Collider>()
        .Field("center", &CapsuleCollider::center)
        .Field("radius", &CapsuleCollider::radius)
        .Field("height", &CapsuleCollider::height)
        .Field("direction", &CapsuleCollider::direction);
}

}  // namespace platform
