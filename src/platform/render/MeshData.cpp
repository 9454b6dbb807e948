#include "platform/render/MeshData.h"

#include <algorithm>

namespace platform {

void MeshData::AddTriangle(const MeshVertex& a, const MeshVertex& b, const MeshVertex& c, Vector3 outward) {
    auto base = static_cast<std::uint32_t>(vertices.size());
    vertices.push_back(a);
    // In a left-handed frame Cross(b - a, c - a) points at the side that sees a, b, c clockwise.
    bool clockwiseFromOutside =
        Vector3::Dot(Vector3::Cross(b.position - a.position, c.position - a.position), outward) >= 0;
    vertices.push_back(clockwiseFromOutside ? b : c);
    vertices.push_back(clockwiseFromOutside ? c : b);
    indices.insert(indices.end(), {base, base + 1, base + 2});
}

void MeshData::UpdateBounds() {
    float r2 = 0.0f;
    for (const MeshVertex& v : vertices) r2 = std::max(r2, v.position.sqrMagnitude());
    boundingRadius = std::sqrt(r2);
}

}  // namespace platform
