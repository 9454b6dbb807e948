#pragma once
#include <cstdint>
#include <vector>

#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace platform {

/// One mesh vertex as the GPU takes it.
struct MeshVertex {
    Vector3 position;  ///< local, metres
    Vector3 normal;    ///< local, unit length, pointing out of the front face
    Vector2 uv;
};

/// Triangles in engine space: front faces are clockwise seen from outside (left-handed, y up).
struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;  ///< three per triangle
    bool doubleSided = false;            ///< drawn from both sides (inline meshes, whose winding is unknown)
    float boundingRadius = 0.0f;         ///< metres from the local origin, before scale

    /// Appends a triangle with its corners ordered so that its front faces along `outward`.
    void AddTriangle(const MeshVertex& a, const MeshVertex& b, const MeshVertex& c, Vector3 outward);
    void UpdateBounds();
};

}  // namespace platform
