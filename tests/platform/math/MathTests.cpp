/*
 * Pins down the conventions that rotation, vector and rounding code elsewhere can rely on: Euler
 * order and range, axis directions, approximate equality, clamped interpolation and ties to even.
 * Most checks compare a result with a hand-worked value or with the same rotation built another
 * way. Tolerances are used where trigonometry is involved.
 */
#include <gtest/gtest.h>

#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

using namespace platform;

namespace {

void ExpectNear(Vector3 a, Vector3 b, float tol = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

// Angles come back wrapped into one turn: -10 reads as 350, 370 as 10 and -5 as 355.
TEST(MathTests, EulerRoundTripsReadBackInZeroTo360) {
    const Vector3 cases[][2] = {
        {{0, 0, 0}, {0, 0, 0}},         {{30, 45, 60}, {30, 45, 60}}, {{-10, 0, 0}, {350, 0, 0}},
        {{0, -90, 0}, {0, 270, 0}},     {{0, 360, 0}, {0, 0, 0}},     {{10, 370, -5}, {10, 10, 355}},
        {{80, 200, 10}, {80, 200, 10}}, {{-80, 0, 0}, {280, 0, 0}},
    };
    for (const auto& c : cases) {
        Vector3 back = Quaternion::Euler(c[0]).eulerAngles();
        ExpectNear(back, c[1], 2e-3f);
        // The range is checked without tolerance and excludes 360 itself, so a full turn has to
        // read as 0.
        for (float a : {back.x, back.y, back.z}) {
            EXPECT_GE(a, 0.0f);
            EXPECT_LT(a, 360.0f);
        }
    }
}

TEST(MathTests, EulerOrderIsZThenXThenY) {
    Quaternion q = Quaternion::Euler(30, 40, 50);
    // The rightmost factor acts on a vector first, so this product turns about z by 50, then x by
    // 30, then y by 40.
    Quaternion manual = Quaternion::AngleAxis(40, Vector3::up()) * Quaternion::AngleAxis(30, Vector3::right()) *
                        Quaternion::AngleAxis(50, Vector3::forward());
    EXPECT_TRUE(q == manual);
}

TEST(MathTests, PositiveXRotationTiltsViewDownAndYTurnsRight) {
    ExpectNear(Quaternion::Euler(90, 0, 0) * Vector3::forward(), Vector3::down());
    ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::forward(), Vector3::right());
    ExpectNear(Quaternion::Euler(0, 0, 90) * Vector3::right(), Vector3::up());
}

// A gap of 5e-6 squares to 2.5e-11 and counts as equal; a gap of 1e-4 squares to 1e-8 and does
// not.
TEST(MathTests, VectorEqualityUsesSquaredDistanceBelow1em10) {
    EXPECT_TRUE(Vector3(1, 2, 3) == Vector3(1, 2, 3.000005f));
    EXPECT_FALSE(Vector3(1, 2, 3) == Vector3(1, 2, 3.0001f));
    EXPECT_TRUE(Vector2(0, 0) == Vector2(5e-6f, 0));
}

// A factor above 1 gives the end value and one below 0 the start value, so overshooting never
// extrapolates.
TEST(MathTests, InterpolationsClampTheFactor) {
    EXPECT_EQ(Vector3::Lerp({0, 0, 0}, {10, 0, 0}, 2.0f), Vector3(10, 0, 0));
    EXPECT_EQ(Vector3::Lerp({0, 0, 0}, {10, 0, 0}, -1.0f), Vector3(0, 0, 0));
    EXPECT_FLOAT_EQ(Mathf::Lerp(2, 4, 0.5f), 3.0f);
    Quaternion a = Quaternion::identity(), b = Quaternion::Euler(0, 90, 0);
    EXPECT_TRUE(Quaternion::Slerp(a, b, 5.0f) == b);
    EXPECT_TRUE(Quaternion::Lerp(a, b, -3.0f) == a);
    EXPECT_NEAR(Quaternion::Slerp(a, b, 0.5f).eulerAngles().y, 45.0f, 1e-3f);
}

TEST(MathTests, RoundingHalvesGoToEven) {
    // These halves are exact in binary, so they are true ties: 60.5 goes down to 60 while 61.5
    // goes up to 62.
    const std::pair<float, int> cases[] = {{59.5f, 60}, {60.5f, 60}, {61.5f, 62}, {-0.5f, 0},
                                           {-1.5f, -2}, {2.4f, 2},   {2.6f, 3}};
    for (auto [in, out] : cases) EXPECT_EQ(Mathf::RoundToInt(in), out) << in;
}

TEST(MathTests, LookRotationFacesTheDirection) {
    // Directions need not be unit length, hence the normalized comparison; the last one points
    // almost straight down, close to where an upright reference gives no sideways direction.
    for (Vector3 dir : {Vector3(1, 0, 0), Vector3(0, 0, -1), Vector3(1, 1, 1), Vector3(0, -1, 0.01f)})
        ExpectNear(Quaternion::LookRotation(dir) * Vector3::forward(), dir.normalized());
}

}  // namespace
