#pragma once
#include <string>
#include <vector>

#include "platform/physics/Collider.h"

namespace platform {

/// A static triangle mesh: either a built-in primitive by name or explicit vertices and
/// triangles. It never moves with a Rigidbody (one on its object is ignored for it).
class MeshCollider final : public Collider {
public:
    std::string
        mesh;  ///< "Cube" (1 m), "Plane" (10 m square, facing up), "Quad" (1 m, facing -z); empty: use the lists
    std::vector<Vector3> vertices;  ///< local positions, metres before the object's scale
    std::vector<int> triangles;     ///< three vertex indices per triangle

    /// Replaces the explicit geometry; it takes effect at the next physics step.
    void SetMesh(std::vector<Vector3> newVertices, std::vector<int> newTriangles);

    /// Built-in geometry by name; false when the name is unknown.
    static bool Primitive(const std::string& name, std::vector<Vector3>& outVertices, std::vector<int>& outTriangles);

    static void Reflect(TypeBuilder<MeshCollider>& t);

protected:
    ShapeDesc WorldShape(Vector3 lossyScale) const override;
    ShapeKey Key() const override;
    std::string ShapeProblem() const override;

private:
    int revision_ = 0;
};

}  // namespace platform
