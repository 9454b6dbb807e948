#pragma once
#include "platform/physics/Collider.h"

namespace platform {

/// A sphere; a non-uniform object scale uses its largest axis.
class SphereCollider final : public Collider {
public:
    Vector3 center;       ///< local offset of the sphere's middle
    float radius = 0.5f;  ///< metres, before the object's scale

    static void Reflect(TypeBuilder<SphereCollider>& t);

protected:
    ShapeDesc WorldShape(Vector3 lossyScale) const override;
    Vector3 LocalCenter() const override { return center; }
    ShapeKey Key() const override { return {center.x, center.y, center.z, radius, 0, 0, 0, 0}; }
};

}  // namespace platform
