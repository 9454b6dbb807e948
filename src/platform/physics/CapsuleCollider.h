#pragma once
#include "platform/physics/Collider.h"

namespace platform {

/// A capsule along one local axis; the two other axes' largest scale applies to the radius.
class CapsuleCollider final : public Collider {
public:
    Vector3 center;       ///< local offset of the capsule's middle
    float radius = 0.5f;  ///< metres, before the object's scale
    float height = 2.0f;  ///< metres end to end, before the object's scale; never below 2 * radius
    int direction = 1;    ///< axis it lies along: 0 x, 1 y, 2 z

    static void Reflect(TypeBuilder<CapsuleCollider>& t);

protected:
    ShapeDesc WorldShape(Vector3 lossyScale) const override;
    Vector3 LocalCenter() const override { return center; }
    Quaternion LocalShapeRotation() const override;
    ShapeKey Key() const override {
        return {center.x, center.y, center.z, radius, height, static_cast<float>(direction), 0, 0};
    }
};

}  // namespace platform
