/*
 * Generates triangles for the built-in shapes and for meshes given as inline vertex and index
 * lists. Flat shapes are made of rectangles, round ones by turning a profile curve about the y
 * axis, and the cylinder adds two discs as caps. Every triangle goes through MeshData::AddTriangle
 * with an outward direction, which settles its winding. Bounds are computed once, after the last
 * vertex is in.
 */
#include "platform/render/PrimitiveMesh.h"

#include <cmath>
#include <functional>

#include "platform/math/Mathf.h"

namespace platform {

namespace {

constexpr int kSegments = 24;  // around the y axis
constexpr int kRings = 16;     // pole to pole

MeshVertex V(Vector3 p, Vector3 n, Vector2 uv) { return {p, n, uv}; }

// The corners must go round the perimeter, because the quad is split along the a-c diagonal; a
// crossed order would give overlapping triangles.
void AddQuad(MeshData& mesh, const MeshVertex& a, const MeshVertex& b, const MeshVertex& c, const MeshVertex& d,
             Vector3 outward) {
    mesh.AddTriangle(a, b, c, outward);
    mesh.AddTriangle(a, c, d, outward);
}

/// A flat rectangle centred at `centre` spanning `u` and `v` (full edge vectors), facing `n`.
void AddFace(MeshData& mesh, Vector3 centre, Vector3 u, Vector3 v, Vector3 n) {
    Vector3 hu = u * 0.5f, hv = v * 0.5f;
    AddQuad(mesh, V(centre - hu - hv, n, {0, 0}), V(centre + hu - hv, n, {1, 0}), V(centre + hu + hv, n, {1, 1}),
            V(centre - hu + hv, n, {0, 1}), n);
}

MeshData Cube() {
    MeshData m;
    const Vector3 axes[3] = {Vector3::right(), Vector3::up(), Vector3::forward()};
    for (int a = 0; a < 3; ++a) {
        // Taking the next two axes cyclically gives the edge vectors of the face: for a = 1 the
        // normal is up and the edges are forward and right.
        Vector3 n = axes[a], u = axes[(a + 1) % 3], v = axes[(a + 2) % 3];
        AddFace(m, n * 0.5f, u, v, n);
        AddFace(m, n * -0.5f, u, v, -n);
    }
    return m;
}

/// A surface of revolution about y: `profile(t)` gives (radius, height) and the profile normal
/// (outward radial part, y part) for t from 0 (bottom) to 1 (top).
using Profile = std::function<void(float t, float& radius, float& y, float& nr, float& ny)>;

// Samples the profile at `rings` + 1 heights and joins neighbouring samples with kSegments quads
// per band. Vertices are not shared between triangles, but their normals come from the profile, so
// the surface still shades smoothly.
void AddRevolution(MeshData& m, int rings, const Profile& profile) {
    auto point = [&](int ring, int seg) {
        float t = static_cast<float>(ring) / static_cast<float>(rings);
        float r, y, nr, ny;
        profile(t, r, y, nr, ny);
        // `seg` runs up to kSegments itself, not back to 0, so the last quad's u goes from 23/24
        // to 1 instead of jumping back across the whole texture.
        float angle = 2.0f * Mathf::PI * static_cast<float>(seg) / kSegments;
        float c = std::cos(angle), s = std::sin(angle);
        Vector3 n = Vector3{c * nr, ny, s * nr}.normalized();
        return V({c * r, y, s * r}, n, {static_cast<float>(seg) / kSegments, t});
    };
    for (int ring = 0; ring < rings; ++ring)
        for (int seg = 0; seg < kSegments; ++seg) {
            MeshVertex a = point(ring, seg), b = point(ring, seg + 1), c = point(ring + 1, seg + 1),
                       d = point(ring + 1, seg);
            // The mean of the corner normals only picks the winding; each vertex keeps its own
            // normal.
            Vector3 outward = (a.normal + b.normal + c.normal + d.normal).normalized();
            // Pole quads collapse to triangles; drop the degenerate half.
            if ((a.position - b.position).sqrMagnitude() > 1e-12f) m.AddTriangle(a, b, c, outward);
            if ((c.position - d.position).sqrMagnitude() > 1e-12f) m.AddTriangle(a, c, d, outward);
        }
}

MeshData Sphere() {
    MeshData m;
    AddRevolution(m, kRings, [](float t, float& r, float& y, float& nr, float& ny) {
        // Latitude from -90 to 90 degrees: t = 0 is the bottom pole (radius 0, y -0.5), t = 0.5
        // the equator (radius 0.5, y 0).
        float phi = Mathf::PI * (t - 0.5f);
        r = 0.5f * std::cos(phi);
        y = 0.5f * std::sin(phi);
        nr = std::cos(phi);
        ny = std::sin(phi);
    });
    return m;
}

MeshData Capsule() {
    MeshData m;
    // Half the rings on each cap, one ring for the straight side between them.
    constexpr int capRings = kRings / 2;
    // 8 + 8 + 1 = 17 bands. Ring 8 ends the lower cap at y -0.5, ring 9 starts the upper one at y
    // 0.5, and rings 0 and 17 are the poles at y -1 and 1.
    constexpr int rings = capRings * 2 + 1;
    AddRevolution(m, rings, [](float t, float& r, float& y, float& nr, float& ny) {
        float ring = t * rings;
        float phi;
        float offset;
        if (ring <= capRings) {
            phi = Mathf::PI * 0.5f * (ring / capRings - 1.0f);
            offset = -0.5f;
        } else if (ring >= capRings + 1) {
            phi = Mathf::PI * 0.5f * ((ring - capRings - 1) / capRings);
            offset = 0.5f;
        } else {
            // The offset runs from -0.5 at ring 8 to 0.5 at ring 9 and meets both caps without a
            // jump, so a sample that float rounding pushes just off a whole ring still lands in
            // place.
            phi = 0.0f;
            offset = ring - capRings - 0.5f;
        }
        r = 0.5f * std::cos(phi);
        y = offset + 0.5f * std::sin(phi);
        nr = std::cos(phi);
        ny = std::sin(phi);
    });
    return m;
}

// A fan of radius 0.5 around the centre. It has its own vertices with the flat normal `n`, so the
// cylinder's rim stays a hard edge; the uv maps the disc to the circle inscribed in the texture.
void AddDisc(MeshData& m, float y, Vector3 n) {
    MeshVertex centre = V({0, y, 0}, n, {0.5f, 0.5f});
    for (int seg = 0; seg < kSegments; ++seg) {
        float a0 = 2.0f * Mathf::PI * static_cast<float>(seg) / kSegments;
        float a1 = 2.0f * Mathf::PI * static_cast<float>(seg + 1) / kSegments;
        MeshVertex p0 = V({0.5f * std::cos(a0), y, 0.5f * std::sin(a0)}, n,
                          {0.5f + 0.5f * std::cos(a0), 0.5f + 0.5f * std::sin(a0)});
        MeshVertex p1 = V({0.5f * std::cos(a1), y, 0.5f * std::sin(a1)}, n,
                          {0.5f + 0.5f * std::cos(a1), 0.5f + 0.5f * std::sin(a1)});
        m.AddTriangle(centre, p0, p1, n);
    }
}

MeshData Cylinder() {
    MeshData m;
    // One band is enough for a straight side: t = 0 and 1 give y -1 and 1.
    AddRevolution(m, 1, [](float t, float& r, float& y, float& nr, float& ny) {
        r = 0.5f;
        y = t * 2.0f - 1.0f;
        nr = 1.0f;
        ny = 0.0f;
    });
    AddDisc(m, 1.0f, Vector3::up());
    AddDisc(m, -1.0f, Vector3::down());
    return m;
}

MeshData Plane() {
    MeshData m;
    AddFace(m, Vector3::zero(), {10, 0, 0}, {0, 0, 10}, Vector3::up());
    return m;
}

MeshData Quad() {
    MeshData m;
    AddFace(m, Vector3::zero(), {1, 0, 0}, {0, 1, 0}, Vector3::back());
    return m;
}

}  // namespace

MeshData PrimitiveMesh::Build(PrimitiveType type) {
    MeshData m;
    switch (type) {
        case PrimitiveType::Cube:
            m = Cube();
            break;
        case PrimitiveType::Sphere:
            m = Sphere();
            break;
        case PrimitiveType::Capsule:
            m = Capsule();
            break;
        case PrimitiveType::Cylinder:
            m = Cylinder();
            break;
        case PrimitiveType::Plane:
            m = Plane();
            break;
        case PrimitiveType::Quad:
            m = Quad();
            break;
        case PrimitiveType::Custom:
            break;
    }
    // AddTriangle does not maintain the radius, so this has to follow the last one; an empty
    // Custom mesh gets 0.
    m.UpdateBounds();
    return m;
}

MeshData PrimitiveMesh::FromLists(const std::vector<Vector3>& vertices, const std::vector<int>& triangles,
                                  const std::vector<Vector2>& uv, int& skipped) {
    MeshData m;
    m.doubleSided = true;
    // Seven indices make two triangles and one leftover, which counts as a single skip.
    skipped = triangles.size() % 3 != 0 ? 1 : 0;
    bool hasUv = uv.size() == vertices.size();
    auto vertex = [&](int i) {
        Vector3 p = vertices[static_cast<size_t>(i)];
        // Without a matching uv list the texture is projected from above, using local x and z as
        // coordinates.
        return V(p, {}, hasUv ? uv[static_cast<size_t>(i)] : Vector2{p.x, p.z});
    };
    // Written as t + 2 < size because size() - 2 would wrap round for lists shorter than two.
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        int i[3] = {triangles[t], triangles[t + 1], triangles[t + 2]};
        bool valid = true;
        // The sign is tested before the cast, which would turn a negative index into a huge one.
        for (int k : i) valid = valid && k >= 0 && static_cast<size_t>(k) < vertices.size();
        if (!valid) {
            ++skipped;
            continue;
        }
        MeshVertex a = vertex(i[0]), b = vertex(i[1]), c = vertex(i[2]);
        Vector3 n = Vector3::Cross(b.position - a.position, c.position - a.position);
        // The cross product's length is twice the triangle's area; near zero it has no usable
        // direction, so this must precede normalising.
        if (n.sqrMagnitude() < 1e-20f) {
            ++skipped;
            continue;
        }
        n = n.normalized();
        // One normal on all three corners gives the flat shading. As `n` comes from the list's own
        // winding, AddTriangle keeps the corner order.
        a.normal = b.normal = c.normal = n;
        m.AddTriangle(a, b, c, n);
    }
    m.UpdateBounds();
    return m;
}

}  // namespace platform
