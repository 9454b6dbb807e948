#pragma once
#include <array>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace platform {

/// A 4x4 matrix, column-major as OpenGL takes it: m[column * 4 + row].
struct Matrix4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Matrix4 Identity() { return {}; }
    static Matrix4 Translation(Vector3 t);
    static Matrix4 Rotation(Quaternion q);
    static Matrix4 Scale(Vector3 s);
    static Matrix4 TRS(Vector3 t, Quaternion q, Vector3 s);
    /// World to OpenGL eye space for a camera at `position` looking along `rotation`'s forward:
    /// the engine is left-handed (z forward), OpenGL's eye looks down -z, so z flips here.
    static Matrix4 View(Vector3 position, Quaternion rotation);
    /// The same from a camera's local-to-world matrix (its scale is ignored, a skew squared away).
    static Matrix4 ViewFromWorld(const Matrix4& cameraToWorld);
    /// OpenGL perspective; `fovY` in degrees.
    static Matrix4 Perspective(float fovY, float aspect, float nearPlane, float farPlane);
    /// Pixels (origin bottom-left) to clip space.
    static Matrix4 Ortho(float width, float height);

    Matrix4 operator*(const Matrix4& o) const;
    Vector3 MultiplyPoint(Vector3 p) const;
    /// The inverse transpose of the upper 3x3, column-major, for normals; identity when singular.
    std::array<float, 9> NormalMatrix() const;

    float operator()(int row, int column) const { return m[static_cast<size_t>(column * 4 + row)]; }
    float& operator()(int row, int column) { return m[static_cast<size_t>(column * 4 + row)]; }
};

}  // namespace platform
