#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

namespace platform {

/// `d` as a whole number when it has no fraction and lies in [lo, hi]; nullopt otherwise
/// (NaN, infinities, 1.9, 1e20 for an int).
inline std::optional<int64_t> WholeNumber(double d, int64_t lo, int64_t hi) {
    if (!(d >= static_cast<double>(lo) && d <= static_cast<double>(hi)) || std::trunc(d) != d) return std::nullopt;
    // The bounds may round up when converted to double (INT64_MAX does); the cast is safe only below 2^63.
    if (d >= 0x1p63) return std::nullopt;
    const int64_t whole = static_cast<int64_t>(d);
    if (whole < lo || whole > hi) return std::nullopt;
    return whole;
}

/// True when a float can hold `d`: finite, and no further out than half a step past the largest
/// float (which still rounds to it, as its shortest decimal form "3.4028235e+38" does).
inline bool FitsFloat(double d) { return std::fabs(d) < 0x1.ffffffp127; }

/// `d` as a float when a float can hold it (see FitsFloat); nullopt otherwise.
inline std::optional<float> FloatNumber(double d) {
    if (!FitsFloat(d)) return std::nullopt;
    constexpr double kMax = std::numeric_limits<float>::max();
    return static_cast<float>(std::clamp(d, -kMax, kMax));
}

}  // namespace platform
