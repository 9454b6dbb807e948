/*
 * Turns a named primitive or explicit vertex and index lists into the mesh shape handed to
 * physics. A non-empty name wins over the lists. Key condenses the source into a few numbers so
 * that a change can be noticed, and ShapeProblem repeats the name lookup to explain a shape that
 * could not be built.
 */
#include "platform/physics/MeshCollider.h"

#include "platform/core/TypeRegistry.h"

namespace platform {

namespace {

void Cube(std::vector<Vector3>& v, std::vector<int>& t) {
    v.clear();
    // Each bit of i picks the sign on one axis: i = 5 (bits 0 and 2) gives (0.5, -0.5, 0.5). The
    // index list below relies on this numbering.
    for (int i = 0; i < 8; ++i) v.push_back({i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f});
    // Two triangles per face; winding does not matter to collision.
    t = {0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4, 2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5};
}

void Plane(std::vector<Vector3>& v, std::vector<int>& t) {
    v = {{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}};
    t = {0, 2, 1, 0, 3, 2};
}

void Quad(std::vector<Vector3>& v, std::vector<int>& t) {
    v = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}};
    t = {0, 2, 1, 0, 3, 2};
}

}  // namespace

// Names match exactly, case included; on an unknown name both output lists are left as they were.
bool MeshCollider::Primitive(const std::string& name, std::vector<Vector3>& outVertices,
                             std::vector<int>& outTriangles) {
    if (name == "Cube")
        Cube(outVertices, outTriangles);
    else if (name == "Plane")
        Plane(outVertices, outTriangles);
    else if (name == "Quad")
        Quad(outVertices, outTriangles);
    else
        return false;
    return true;
}

void MeshCollider::SetMesh(std::vector<Vector3> newVertices, std::vector<int> newTriangles) {
    vertices = std::move(newVertices);
    triangles = std::move(newTriangles);
    // A replacement with the same counts would otherwise give the same Key.
    ++revision_;
}

ShapeDesc MeshCollider::WorldShape(Vector3 lossyScale) const {
    std::vector<Vector3> v;
    std::vector<int> t;
    if (mesh.empty()) {
        v = vertices;
        t = triangles;
    } else if (!Primitive(mesh, v, t)) {
        return ShapeDesc::Mesh({}, {});
    }
    std::vector<std::uint32_t> indices;
    indices.reserve(t.size());
    // With 4 vertices, -1 becomes 4, one past the last valid index 3.
    for (int i : t) {
        // A negative index is as wrong as one past the end; the world refuses both.
        indices.push_back(i < 0 ? static_cast<std::uint32_t>(v.size()) : static_cast<std::uint32_t>(i));
    }
    ShapeDesc shape = ShapeDesc::Mesh(std::move(v), std::move(indices));
    shape.scale = lossyScale;
    return shape;
}

// Cube and Quad both have four letters, so the length alone cannot tell them apart; the first
// letter does.
Collider::ShapeKey MeshCollider::Key() const {
    return {static_cast<float>(vertices.size()),
            static_cast<float>(triangles.size()),
            static_cast<float>(mesh.size()),
            mesh.empty() ? 0.0f : static_cast<float>(mesh.front()),
            static_cast<float>(revision_),
            0,
            0,
            0};
}

std::string MeshCollider::ShapeProblem() const {
    std::vector<Vector3> v;
    std::vector<int> t;
    if (!mesh.empty() && !Primitive(mesh, v, t)) return "unknown mesh \"" + mesh + "\" (expected Cube, Plane or Quad)";
    return "expected triangles as three indices each into " + std::to_string(vertices.size()) + " vertices, got " +
           std::to_string(triangles.size()) + " indices";
}

void MeshCollider::Reflect(TypeBuilder<MeshCollider>& t) {
    t.Base<Collider>()
        .Field("mesh", &MeshCollider::mesh)
        .Field("vertices", &MeshCollider::vertices)
        .Field("triangles", &MeshCollider::triangles);
}

}  // namespace platform
