#pragma once
#include <vector>

#include "platform/render/MeshData.h"
#include "platform/render/MeshRenderer.h"

namespace platform {

/// Builds the vertex data of MeshRenderer's meshes on the CPU (no GL, so it is tested headless).
class PrimitiveMesh {
public:
    /// A built-in mesh; Custom gives an empty mesh (use FromLists).
    static MeshData Build(PrimitiveType type);
    /// An inline mesh: flat-shaded and double-sided. Triangles with an index outside
    /// `vertices` (or negative) and triangles of no area are left out and counted in `skipped`;
    /// a trailing partial triangle counts as one. `uv` is used when it has one entry per vertex.
    static MeshData FromLists(const std::vector<Vector3>& vertices, const std::vector<int>& triangles,
                              const std::vector<Vector2>& uv, int& skipped);
};

}  // namespace platform
