#pragma once
#include <optional>

#include "platform/math/Vector3.h"

namespace platform {

/// An upright capsule swept against a box, in the box's own frame (centred at the origin, axes
/// along its edges, up along y). Both shapes are taken as the physics library models them: the
/// capsule as its axis grown by `capsuleRounding`, the box as a core box grown by
/// `boxRounding` (its edges rounded by that much). The closest approach is then exact, which
/// spares the iterative distance search the library would run for every candidate box.
class CapsuleBoxSweep {
public:
    struct Contact {
        float distance = 0.0f;  ///< metres of air between the shapes, negative when overlapping
        Vector3 normal;         ///< unit, from the box toward the capsule
        Vector3 point;          ///< on the box's surface
    };

    struct Hit {
        float fraction = 0.0f;  ///< of the motion travelled before the contact
        Contact contact;
    };

    CapsuleBoxSweep(float capsuleHalfAxis, float capsuleRounding, Vector3 boxCore, float boxRounding)
        : halfAxis_(capsuleHalfAxis),
          rounding_(capsuleRounding + boxRounding),
          boxRounding_(boxRounding),
          core_(boxCore) {}

    /// Closest approach of the capsule centred at `centre`; nothing when the capsule's axis
    /// meets the core box (no direction to part them along).
    std::optional<Contact> Closest(Vector3 centre) const;

    /// First contact of the capsule moved from `from` by `motion`, found by advancing while the
    /// gap allows, as the physics library does for convex casts: it stops once the gap is under
    /// `Tolerance`, and a motion that does not close on the box hits nothing. `deep` is set when
    /// the axis meets the core box on the way, where this answer is not to be used.
    std::optional<Hit> Cast(Vector3 from, Vector3 motion, bool& deep) const;

    /// Gap under which a cast counts as touching (metres).
    static constexpr float Tolerance = 0.001f;

private:
    float halfAxis_;
    float rounding_;
    float boxRounding_;
    Vector3 core_;
};

}  // namespace platform
