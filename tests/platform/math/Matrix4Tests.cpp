#include <gtest/gtest.h>

#include "platform/math/Matrix4.h"

using namespace platform;

namespace {

Vector3 Project(const Matrix4& m, Vector3 p) { return m.MultiplyPoint(p); }

TEST(Matrix4Tests, ViewAndProjectionPutWhatTheCameraFacesInFrontOfItUnmirrored) {
    // A camera at (1, 2, 3) turned 90 degrees right looks along +x.
    Quaternion turn = Quaternion::Euler(0, 90, 0);
    Matrix4 viewProj = Matrix4::Perspective(60, 16.0f / 9.0f, 0.1f, 100) * Matrix4::View({1, 2, 3}, turn);
    Vector3 ahead = Project(viewProj, {11, 2, 3});
    EXPECT_NEAR(ahead.x, 0, 1e-5f);
    EXPECT_NEAR(ahead.y, 0, 1e-5f);
    EXPECT_GT(ahead.z, -1.0f);
    EXPECT_LT(ahead.z, 1.0f);
    // The camera's right (world -z here) shows on the right of the picture, its up at the top.
    EXPECT_GT(Project(viewProj, {11, 2, 2}).x, 0.0f);
    EXPECT_GT(Project(viewProj, {11, 3, 3}).y, 0.0f);
    // Behind the camera lands outside the depth range.
    Vector3 behind = Project(Matrix4::View({1, 2, 3}, turn), {-9, 2, 3});
    EXPECT_GT(behind.z, 0.0f);
}

TEST(Matrix4Tests, NormalsStayPerpendicularToSurfacesUnderNonUniformScale) {
    Matrix4 m = Matrix4::TRS({0, 0, 0}, Quaternion::Euler(0, 0, 30), {4, 1, 1});
    // A slanted surface: tangent (1, 1, 0), normal (1, -1, 0).
    Vector3 tangent = m.MultiplyPoint({1, 1, 0});
    auto n = m.NormalMatrix();
    Vector3 normal{n[0] * 1 + n[3] * -1, n[1] * 1 + n[4] * -1, n[2] * 1 + n[5] * -1};
    EXPECT_NEAR(Vector3::Dot(tangent, normal), 0.0f, 1e-4f);
    EXPECT_GT(normal.sqrMagnitude(), 0.0f);
    // Mirroring keeps a normal on the outside.
    auto mirrored = Matrix4::Scale({-1, 1, 1}).NormalMatrix();
    EXPECT_LT(mirrored[0], 0.0f);
}

}  // namespace
