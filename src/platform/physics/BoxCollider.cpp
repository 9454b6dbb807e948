/*
 * Halves the scaled size for the world shape, so a side of 2 at scale 3 passes 3, and registers
 * the fields.
 */
#include "platform/physics/BoxCollider.h"

#include "platform/core/TypeRegistry.h"

namespace platform {

ShapeDesc BoxCollider::WorldShape(Vector3 lossyScale) const {
    return ShapeDesc::Box(Vector3::Scale(size, lossyScale) * 0.5f);
}

void BoxCollider::Reflect(TypeBuilder<BoxCollider>& t) {
    t.Base<Collider>().Field("center", &BoxCollider::center).Field("size", &BoxCollider::size);
}

}  // namespace platform
