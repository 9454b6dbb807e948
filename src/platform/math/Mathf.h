#pragma once
#include <algorithm>
#include <cmath>

namespace platform {

/// Scalar helpers with the game's conventions: angles in degrees, factors clamped to [0, 1].
struct Mathf {
    static constexpr float PI = 3.14159265358979323846f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    static constexpr float Epsilon = 1.17549435e-38f;

    static float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
    /// Linear interpolation with the factor clamped to [0, 1].
    static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    /// Rounds to the nearest whole number; halves go to the even neighbour (59.5 -> 60, 60.5 -> 60).
    static float Round(float v) { return std::nearbyint(v); }
    static int RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }
    static float Abs(float v) { return std::fabs(v); }
    static float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
    static float Min(float a, float b) { return a < b ? a : b; }
    static float Max(float a, float b) { return a > b ? a : b; }
    static bool Approximately(float a, float b) {
        return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
    }
    /// Moves `current` toward `target` by at most `maxDelta`.
    static float MoveTowards(float current, float target, float maxDelta) {
        if (std::fabs(target - current) <= maxDelta) return target;
        return current + Sign(target - current) * maxDelta;
    }
    /// Wraps an angle into [0, 360).
    static float Repeat360(float degrees) {
        float r = std::fmod(degrees, 360.0f);
        if (r < 0.0f) r += 360.0f;
        if (r >= 360.0f) r -= 360.0f;
        return r;
    }
};

}  // namespace platform
