#pragma once
#include "platform/physics/Collider.h"

namespace platform {

/// An oriented box around the object's transform.
class BoxCollider final : public Collider {
public:
    Vector3 center;                 ///< local offset of the box's middle
    Vector3 size = Vector3::one();  ///< metres along each local axis, before the object's scale

    static void Reflect(TypeBuilder<BoxCollider>& t);

protected:
    ShapeDesc WorldShape(Vector3 lossyScale) const override;
    Vector3 LocalCenter() const override { return center; }
    ShapeKey Key() const override { return {center.x, center.y, center.z, size.x, size.y, size.z, 0, 0}; }
};

}  // namespace platform
