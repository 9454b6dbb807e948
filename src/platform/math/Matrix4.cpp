/*
 * Builds the model, camera and projection matrices, and applies them to points and normals.
 * Vectors are columns, so in a product the right-hand factor acts first. A fresh Matrix4 is the
 * identity, so most builders write just the cells that differ from it. Cells are reached as (row,
 * column), which hides the column-major storage.
 */
#include "platform/math/Matrix4.h"

#include <cmath>

#include "platform/math/Mathf.h"

namespace platform {

Matrix4 Matrix4::Translation(Vector3 t) {
    Matrix4 r;
    r(0, 3) = t.x;
    r(1, 3) = t.y;
    r(2, 3) = t.z;
    return r;
}

Matrix4 Matrix4::Rotation(Quaternion q) {
    // Columns are the rotated unit axes, so the quaternion's own product defines the convention.
    Vector3 axes[3] = {q * Vector3::right(), q * Vector3::up(), q * Vector3::forward()};
    Matrix4 r;
    for (int c = 0; c < 3; ++c) {
        r(0, c) = axes[c].x;
        r(1, c) = axes[c].y;
        r(2, c) = axes[c].z;
    }
    return r;
}

Matrix4 Matrix4::Scale(Vector3 s) {
    Matrix4 r;
    r(0, 0) = s.x;
    r(1, 1) = s.y;
    r(2, 2) = s.z;
    return r;
}

// Equals Translation * Rotation * Scale without the two products: multiplying column c by one
// scale factor scales along the object's own axis, before the turn. With a 90 degree turn about y
// and a scale of (2, 1, 1), the x column (0, 0, -1) becomes (0, 0, -2).
Matrix4 Matrix4::TRS(Vector3 t, Quaternion q, Vector3 s) {
    Matrix4 r = Rotation(q);
    for (int c = 0; c < 3; ++c) {
        float k = c == 0 ? s.x : (c == 1 ? s.y : s.z);
        for (int row = 0; row < 3; ++row) r(row, c) *= k;
    }
    r(0, 3) = t.x;
    r(1, 3) = t.y;
    r(2, 3) = t.z;
    return r;
}

Matrix4 Matrix4::View(Vector3 position, Quaternion rotation) {
    // The inverse undoes the steps in reverse order: first shift by -position, then turn back.
    Matrix4 inverse = Rotation(Quaternion::Inverse(rotation)) * Translation(-position);
    Matrix4 flip = Scale({1, 1, -1});
    return flip * inverse;
}

Matrix4 Matrix4::ViewFromWorld(const Matrix4& w) {
    // Squared up from the forward axis, so a camera under a skewing parent still sees square.
    Vector3 forward = Vector3{w(0, 2), w(1, 2), w(2, 2)}.normalized();
    Vector3 up = Vector3{w(0, 1), w(1, 1), w(2, 1)};
    // Taking out the part of up that lies along forward leaves the two perpendicular; they must
    // not be parallel to begin with, or nothing is left to normalise.
    up = (up - forward * Vector3::Dot(up, forward)).normalized();
    Vector3 axes[3] = {Vector3::Cross(up, forward), up, forward};
    Vector3 position{w(0, 3), w(1, 3), w(2, 3)};
    // The inverse of a rotation is its transpose: the axes become rows.
    Matrix4 inverse;
    for (int r = 0; r < 3; ++r) {
        inverse(r, 0) = axes[r].x;
        inverse(r, 1) = axes[r].y;
        inverse(r, 2) = axes[r].z;
        // The inverse's translation is the camera position measured along each new axis, negated.
        inverse(r, 3) = -Vector3::Dot(axes[r], position);
    }
    return Scale({1, 1, -1}) * inverse;
}

Matrix4 Matrix4::Perspective(float fovY, float aspect, float nearPlane, float farPlane) {
    float f = 1.0f / std::tan(fovY * 0.5f * Mathf::Deg2Rad);
    Matrix4 r;
    // The identity's 1 at (3, 3) has to go, as w must come from -z alone. With planes at 1 and 3
    // the depth cells are -2 and -3: z = -1 gives -1 / 1 = -1, and z = -3 gives 3 / 3 = 1.
    r.m.fill(0.0f);
    r(0, 0) = f / aspect;
    r(1, 1) = f;
    r(2, 2) = (farPlane + nearPlane) / (nearPlane - farPlane);
    r(2, 3) = 2.0f * farPlane * nearPlane / (nearPlane - farPlane);
    r(3, 2) = -1.0f;
    return r;
}

// At a width of 800, x = 0 maps to -1, 400 to 0 and 800 to 1. Both sizes must be non-zero.
Matrix4 Matrix4::Ortho(float width, float height) {
    Matrix4 r;
    r(0, 0) = 2.0f / width;
    r(1, 1) = 2.0f / height;
    r(2, 2) = -1.0f;
    r(0, 3) = -1.0f;
    r(1, 3) = -1.0f;
    return r;
}

Matrix4 Matrix4::operator*(const Matrix4& o) const {
    Matrix4 r;
    for (int row = 0; row < 4; ++row)
        for (int c = 0; c < 4; ++c) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) sum += (*this)(row, k) * o(k, c);
            r(row, c) = sum;
        }
    return r;
}

Vector3 Matrix4::MultiplyPoint(Vector3 p) const {
    const Matrix4& a = *this;
    float x = a(0, 0) * p.x + a(0, 1) * p.y + a(0, 2) * p.z + a(0, 3);
    float y = a(1, 0) * p.x + a(1, 1) * p.y + a(1, 2) * p.z + a(1, 3);
    float z = a(2, 0) * p.x + a(2, 1) * p.y + a(2, 2) * p.z + a(2, 3);
    float w = a(3, 0) * p.x + a(3, 1) * p.y + a(3, 2) * p.z + a(3, 3);
    // Affine matrices leave w at 1 and skip the division; at w = 0 the undivided values are
    // returned.
    if (w != 0.0f && w != 1.0f) return {x / w, y / w, z / w};
    return {x, y, z};
}

std::array<float, 9> Matrix4::NormalMatrix() const {
    const Matrix4& a = *this;
    // Cofactors of the upper 3x3 equal det * inverse-transpose; the scale of det does not
    // matter for normals, which the shader normalises, only its sign.
    float c00 = a(1, 1) * a(2, 2) - a(1, 2) * a(2, 1), c01 = a(1, 2) * a(2, 0) - a(1, 0) * a(2, 2),
          c02 = a(1, 0) * a(2, 1) - a(1, 1) * a(2, 0);
    float c10 = a(0, 2) * a(2, 1) - a(0, 1) * a(2, 2), c11 = a(0, 0) * a(2, 2) - a(0, 2) * a(2, 0),
          c12 = a(0, 1) * a(2, 0) - a(0, 0) * a(2, 1);
    float c20 = a(0, 1) * a(1, 2) - a(0, 2) * a(1, 1), c21 = a(0, 2) * a(1, 0) - a(0, 0) * a(1, 2),
          c22 = a(0, 0) * a(1, 1) - a(0, 1) * a(1, 0);
    float det = a(0, 0) * c00 + a(0, 1) * c01 + a(0, 2) * c02;
    if (std::fabs(det) < 1e-20f) return {1, 0, 0, 0, 1, 0, 0, 0, 1};
    // A mirroring scale has a negative determinant, which would turn the normals around. For a
    // scale of (-1, 1, 1) the diagonal cofactors are 1, -1, -1, and the sign makes them -1, 1, 1.
    float s = det > 0 ? 1.0f : -1.0f;
    // Column-major: column c holds cofactors c0c, c1c, c2c.
    return {c00 * s, c10 * s, c20 * s, c01 * s, c11 * s, c21 * s, c02 * s, c12 * s, c22 * s};
}

}  // namespace platform
