#pragma once
#include <cstdint>
#include <limits>

#include "platform/math/Vector3.h"
#include "platform/physics/RaycastHit.h"

namespace platform {

/// Scene-wide physics queries and settings of the running engine. Without a running engine
/// queries hit nothing and settings read their defaults.
///
/// Queries see colliders as their components are now: created, switched on or off, moved to
/// another layer or destroyed since the last physics step included, paused or not. Colliders
/// moved or reshaped by code since then are seen where they were.
class Physics {
public:
    static constexpr int IgnoreRaycastLayer = 2;
    static constexpr std::uint32_t AllLayers = 0xFFFFFFFFu;
    /// Every layer except "Ignore Raycast".
    static constexpr std::uint32_t DefaultRaycastLayers = ~(1u << IgnoreRaycastLayer);

    /// Nearest collider on `layerMask` along the ray; `direction` need not be unit. Triggers
    /// count when queriesHitTriggers() is on.
    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit,
                        float maxDistance = std::numeric_limits<float>::infinity(),
                        std::uint32_t layerMask = DefaultRaycastLayers);
    static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = std::numeric_limits<float>::infinity(),
                        std::uint32_t layerMask = DefaultRaycastLayers);

    /// Whether ray casts hit trigger colliders; default true.
    static bool queriesHitTriggers();
    static void setQueriesHitTriggers(bool value);
    /// Stops (or restores) contacts, trigger overlaps and character blocking between two
    /// layers; ray casts are not affected. Every pair of layers touches by default.
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
    /// metres per second squared; default (0, -9.81, 0)
    static Vector3 gravity();
    static void setGravity(Vector3 value);
};

}  // namespace platform
