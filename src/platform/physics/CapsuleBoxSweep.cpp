#include "platform/physics/CapsuleBoxSweep.h"

#include <algorithm>
#include <cfloat>

namespace platform {

namespace {

// Closer than this the axis is taken to meet the core box: a normal from so short a gap would
// be noise.
constexpr float MinAxisGap = 1e-4f;
// The physics library gives up a convex cast after this many advances.
constexpr int MaxAdvances = 64;

}  // namespace

std::optional<CapsuleBoxSweep::Contact> CapsuleBoxSweep::Closest(Vector3 centre) const {
    // The axis is upright and the box's sides are too, so the closest points part by axis: the
    // horizontal ones as a point against the box, the height as the axis's span against the box's.
    float x = std::clamp(centre.x, -core_.x, core_.x);
    float z = std::clamp(centre.z, -core_.z, core_.z);
    float low = centre.y - halfAxis_, high = centre.y + halfAxis_;
    float onBox, onAxis;
    if (low > core_.y) {
        onBox = core_.y;
        onAxis = low;
    } else if (high < -core_.y) {
        onBox = -core_.y;
        onAxis = high;
    } else {
        // Side by side: any height they share is closest; the middle of it is the one told.
        onBox = onAxis = 0.5f * (std::max(low, -core_.y) + std::min(high, core_.y));
    }
    Vector3 gap{centre.x - x, onAxis - onBox, centre.z - z};
    float length = gap.magnitude();
    if (!(length > MinAxisGap)) return std::nullopt;
    Vector3 normal = gap / length;
    return Contact{length - rounding_, normal, Vector3{x, onBox, z} + normal * boxRounding_};
}

std::optional<CapsuleBoxSweep::Hit> CapsuleBoxSweep::Cast(Vector3 from, Vector3 motion, bool& deep) const {
    deep = false;
    auto contact = Closest(from);
    if (!contact) {
        deep = true;
        return std::nullopt;
    }
    // Conservative advancement: each step covers the gap at the speed the motion closes it, so
    // it never passes through; a motion that does not close the gap never will (both convex).
    Vector3 closing = -motion;
    if (Vector3::Dot(closing, contact->normal) <= FLT_EPSILON) return std::nullopt;
    float fraction = 0.0f;
    float last = 0.0f;
    int advances = 0;
    while (contact->distance > Tolerance) {
        float speed = Vector3::Dot(closing, contact->normal);
        if (speed <= FLT_EPSILON) return std::nullopt;
        fraction += contact->distance / speed;
        if (fraction > 1.0f || fraction < 0.0f || fraction <= last) return std::nullopt;
        last = fraction;
        contact = Closest(from + motion * fraction);
        if (!contact) {
            deep = true;
            return std::nullopt;
        }
        if (++advances > MaxAdvances) return std::nullopt;
    }
    return Hit{fraction, *contact};
}

}  // namespace platform
