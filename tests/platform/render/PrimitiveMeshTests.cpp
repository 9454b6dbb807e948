/*
 * Checks mesh geometry from two sources: the built-in shapes, for size, unit normals and outward
 * winding, and meshes given as plain vertex and index lists, for how they drop bad triangles and
 * choose texture coordinates. Triangles are three indices in a row into the vertex array, and the
 * winding checks read them through one helper.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/PrimitiveMesh.h"

using namespace platform;

namespace {

struct PrimitiveCase {
    PrimitiveType type;
    Vector3 halfExtents;  // of the mesh's bounding box
};

// Corner 1 of triangle 2, for example, is the vertex named by indices[7].
Vector3 Corner(const MeshData& m, size_t triangle, int k) {
    return m.vertices[m.indices[triangle * 3 + static_cast<size_t>(k)]].position;
}

// Every built-in mesh is convex around its origin, so a front face seen from outside means the
// winding's normal points away from the centre.
TEST(PrimitiveMeshTests, BuiltInMeshesFaceOutwardWithTheCollidersSizes) {
    const PrimitiveCase cases[] = {
        {PrimitiveType::Cube, {0.5f, 0.5f, 0.5f}},    {PrimitiveType::Sphere, {0.5f, 0.5f, 0.5f}},
        {PrimitiveType::Capsule, {0.5f, 1.0f, 0.5f}}, {PrimitiveType::Cylinder, {0.5f, 1.0f, 0.5f}},
        {PrimitiveType::Plane, {5.0f, 0.0f, 5.0f}},   {PrimitiveType::Quad, {0.5f, 0.5f, 0.0f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(PrimitiveTypeName(c.type)));
        MeshData m = PrimitiveMesh::Build(c.type);
        ASSERT_FALSE(m.indices.empty());
        ASSERT_EQ(m.indices.size() % 3, 0u);
        // The box starts inside out, so the first vertex replaces both limits.
        Vector3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
        for (const MeshVertex& v : m.vertices) {
            lo = {std::fmin(lo.x, v.position.x), std::fmin(lo.y, v.position.y), std::fmin(lo.z, v.position.z)};
            hi = {std::fmax(hi.x, v.position.x), std::fmax(hi.y, v.position.y), std::fmax(hi.z, v.position.z)};
            EXPECT_NEAR(v.normal.magnitude(), 1.0f, 1e-4f);
        }
        EXPECT_NEAR(hi.x, c.halfExtents.x, 1e-4f);
        EXPECT_NEAR(hi.y, c.halfExtents.y, 1e-4f);
        EXPECT_NEAR(hi.z, c.halfExtents.z, 1e-4f);
        EXPECT_NEAR(lo.x, -c.halfExtents.x, 1e-4f);
        for (size_t t = 0; t < m.indices.size() / 3; ++t) {
            Vector3 a = Corner(m, t, 0), b = Corner(m, t, 1), cc = Corner(m, t, 2);
            // The cross product is zero for a triangle without area, so the strict checks below
            // reject those as well as reversed ones.
            Vector3 winding = Vector3::Cross(b - a, cc - a);
            Vector3 centroid = (a + b + cc) / 3.0f;
            // Plane and Quad are flat and pass through the origin, so their centroids lie in the
            // surface and give no outward side. A fixed direction stands in for them.
            Vector3 outward = c.type == PrimitiveType::Plane  ? Vector3::up()
                              : c.type == PrimitiveType::Quad ? Vector3::back()
                                                              : centroid;
            ASSERT_GT(Vector3::Dot(winding, outward), 0.0f) << "triangle " << t;
            // The stored normal must agree with the winding, or a face would be lit from the wrong
            // side.
            ASSERT_GT(Vector3::Dot(winding, m.vertices[m.indices[t * 3]].normal), 0.0f) << "triangle " << t;
        }
    }
}

TEST(PrimitiveMeshTests, InlineMeshesLeaveOutTrianglesThatCannotBeDrawn) {
    // Four vertices make 0 to 3 the valid indices, so the 4 in the second case is the first one
    // past the end.
    const std::vector<Vector3> v = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    struct Case {
        const char* what;
        std::vector<int> triangles;
        size_t drawn;
        int skipped;
    };
    const Case cases[] = {
        {"all good", {0, 1, 2, 0, 2, 3}, 2, 0},
        {"index past the vertices", {0, 1, 2, 0, 2, 4}, 1, 1},
        {"negative index", {0, -1, 2}, 0, 1},
        {"no area", {0, 1, 1, 0, 2, 3}, 1, 1},
        {"trailing partial triangle", {0, 1, 2, 3}, 1, 1},
        {"nothing", {}, 0, 0},
    };
    for (const Case& c : cases) {
        // Starting at -1 shows that the count is written even when the list is empty and the
        // answer is 0.
        int skipped = -1;
        MeshData m = PrimitiveMesh::FromLists(v, c.triangles, {}, skipped);
        // A leftover index counts as one skipped triangle: {0, 1, 2, 3} draws one and skips one.
        EXPECT_EQ(m.indices.size(), c.drawn * 3) << c.what;
        EXPECT_EQ(skipped, c.skipped) << c.what;
        EXPECT_TRUE(m.doubleSided) << c.what;
    }
}

TEST(PrimitiveMeshTests, InlineMeshesTakeTheirTextureCoordinatesOnlyWhenEveryVertexHasOne) {
    const std::vector<Vector3> v = {{0, 0, 0}, {2, 0, 0}, {0, 0, 3}};
    int skipped = 0;
    // One coordinate for three vertices is too few, so the list is ignored and the coordinates
    // come from the positions.
    MeshData planar = PrimitiveMesh::FromLists(v, {0, 1, 2}, {{0.5f, 0.5f}}, skipped);
    MeshData given = PrimitiveMesh::FromLists(v, {0, 1, 2}, {{0.1f, 0.2f}, {0.3f, 0.4f}, {0.5f, 0.6f}}, skipped);
    // Looks a vertex up by position, so the test does not depend on the order in which the mesh
    // stores them.
    auto uvOf = [](const MeshData& m, Vector3 p) {
        for (const MeshVertex& x : m.vertices)
            if (x.position == p) return x.uv;
        return Vector2{-1, -1};
    };
    EXPECT_FLOAT_EQ(uvOf(planar, {0, 0, 3}).y, 3.0f);  // planar from x and z
    EXPECT_FLOAT_EQ(uvOf(given, {2, 0, 0}).x, 0.3f);
    // The radius reaches the vertex farthest from the origin, (0, 0, 3), and not (2, 0, 0).
    EXPECT_NEAR(given.boundingRadius, 3.0f, 1e-5f);
}

}  // namespace
