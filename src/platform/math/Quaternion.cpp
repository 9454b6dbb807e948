/*
 * Converts rotations to and from angles, axes and directions, and compares and blends them. The
 * maths expects unit quaternions, for which the dot product is the cosine of half the angle
 * between two rotations. Since q and -q are the same rotation, comparisons take the dot's absolute
 * value and blends flip one side when it is negative.
 */
#include "platform/math/Quaternion.h"

#include <cmath>

#include "platform/math/Mathf.h"

namespace platform {

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
    return AngleAxis(yDeg, Vector3::up()) * AngleAxis(xDeg, Vector3::right()) * AngleAxis(zDeg, Vector3::forward());
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    Vector3 n = axis.normalized();
    // A zero axis gives no direction to turn about, so the result is no turn.
    if (n.sqrMagnitude() == 0.0f) return identity();
    // Quaternions hold half the angle: 90 degrees about y gives y = w = 0.7071.
    double half = static_cast<double>(degrees) * 0.5 * (3.14159265358979323846 / 180.0);
    float s = static_cast<float>(std::sin(half));
    return {n.x * s, n.y * s, n.z * s, static_cast<float>(std::cos(half))};
}

Vector3 Quaternion::eulerAngles() const {
    // Matrix terms of R = Ry * Rx * Rz, computed in double so read-backs of whole angles stay whole.
    double qx = x, qy = y, qz = z, qw = w;
    double m12 = 2 * (qy * qz - qw * qx);
    double sx = -m12;
    double ax, ay, az;
    constexpr double rad = 180.0 / 3.14159265358979323846;
    // About 0.08 degrees from the pole the cosine of x nearly vanishes, and the terms used for y
    // and z in the last branch would be mostly noise. The two pole branches also keep the argument
    // of asin within its domain.
    if (sx >= 0.999999) {
        ax = 90.0;
        // At the pole only y + z (or y - z) is defined; put it all in y.
        double m00 = 1 - 2 * (qy * qy + qz * qz);
        double m20 = 2 * (qx * qz - qw * qy);
        ay = std::atan2(-m20, m00) * rad;
        az = 0.0;
    } else if (sx <= -0.999999) {
        ax = -90.0;
        double m00 = 1 - 2 * (qy * qy + qz * qz);
        double m20 = 2 * (qx * qz - qw * qy);
        ay = std::atan2(-m20, m00) * rad;
        az = 0.0;
    } else {
        // The arcsine gives x between -90 and 90, so other angles come back as an equal rotation
        // written differently: (100, 0, 0) reads as (80, 180, 180).
        ax = std::asin(sx) * rad;
        double m02 = 2 * (qx * qz + qw * qy);
        double m22 = 1 - 2 * (qx * qx + qy * qy);
        double m10 = 2 * (qx * qy + qw * qz);
        double m11 = 1 - 2 * (qx * qx + qz * qz);
        // Both arguments carry the cosine of x as a factor; it is positive here, so it cancels out
        // of the angle.
        ay = std::atan2(m02, m22) * rad;
        az = std::atan2(m10, m11) * rad;
    }
    auto wrap = [](double a) {
        double r = std::fmod(a, 360.0);
        if (r < 0) r += 360.0;
        // Float noise just below a whole turn reads as 0, not 359.99999.
        if (r >= 360.0 - 1e-4) r = 0.0;
        return static_cast<float>(r);
    };
    return {wrap(ax), wrap(ay), wrap(az)};
}

Quaternion Quaternion::normalized() const {
    float m = std::sqrt(x * x + y * y + z * z + w * w);
    if (m < 1e-12f) return identity();
    return {x / m, y / m, z / m, w / m};
}

// The tolerance lets rotations up to roughly 0.16 degrees apart count as equal.
bool Quaternion::operator==(const Quaternion& o) const { return std::fabs(Dot(*this, o)) > 1.0f - 1e-6f; }

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    // Rounding can lift the dot of two unit quaternions just above 1, where acos returns NaN.
    float d = std::fmin(std::fabs(Dot(a, b)), 1.0f);
    return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
    t = Mathf::Clamp01(t);
    // Flipping b when the dot is negative makes the blend take the shorter way round.
    float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
    Quaternion r{a.x + (b.x * sign - a.x) * t, a.y + (b.y * sign - a.y) * t, a.z + (b.z * sign - a.z) * t,
                 a.w + (b.w * sign - a.w) * t};
    return r.normalized();
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
    t = Mathf::Clamp01(t);
    float cosom = Dot(a, b);
    Quaternion bb = b;
    if (cosom < 0.0f) {
        cosom = -cosom;
        bb = {-b.x, -b.y, -b.z, -b.w};
    }
    // Close rotations make sin(omega) too small to divide by, and there the straight blend is
    // nearly the same. Further apart, the weights follow the arc: for 90 degrees at t = 0.5, omega
    // is 45 degrees and both weights are 0.541.
    if (cosom > 0.9995f) return Lerp(a, bb, t);
    float omega = std::acos(cosom);
    float so = std::sin(omega);
    float s0 = std::sin((1.0f - t) * omega) / so;
    float s1 = std::sin(t * omega) / so;
    return Quaternion{a.x * s0 + bb.x * s1, a.y * s0 + bb.y * s1, a.z * s0 + bb.z * s1, a.w * s0 + bb.w * s1}
        .normalized();
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    Vector3 f = forward.normalized();
    if (f.sqrMagnitude() == 0.0f) return identity();
    Vector3 r = Vector3::Cross(up, f).normalized();
    // When up is parallel to forward their cross product is zero, so z stands in for up; if
    // forward lies along z as well, the x axis is already perpendicular and serves as right.
    if (r.sqrMagnitude() == 0.0f) r = Vector3::Cross(Vector3::forward(), f).normalized();
    if (r.sqrMagnitude() == 0.0f) r = Vector3::right();
    Vector3 u = Vector3::Cross(f, r);
    // Columns of the rotation matrix are right, up, forward.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quaternion q;
    // Each branch solves first for a component that is safely away from zero, since the others are
    // divided by s, four times that component. No turn has trace 3, so s = 4 and w = 1; a half
    // turn about y has trace -1 and w = 0, and the m11 branch gives y = 1.
    if (trace > 0) {
        float s = std::sqrt(trace + 1.0f) * 2;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.normalized();
}

}  // namespace platform
