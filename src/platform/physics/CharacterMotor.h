#pragma once
#include <cstdint>

#include "platform/math/Vector3.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform {

/// Which sides of the capsule touched something during a move (values as game code expects).
enum class CollisionFlags : std::uint8_t { None = 0, Sides = 1, Above = 2, Below = 4 };

constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
constexpr CollisionFlags operator&(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<std::uint8_t>(a) & static_cast<std::uint8_t>(b));
}
inline CollisionFlags& operator|=(CollisionFlags& a, CollisionFlags b) { return a = a | b; }
constexpr bool HasFlag(CollisionFlags flags, CollisionFlags flag) {
    return (flags & flag) == flag && flag != CollisionFlags::None;
}

/// The upright capsule of a character and how it climbs.
struct CharacterShape {
    float height = 2.0f;       ///< metres, end to end (at least twice the radius; less acts as a sphere)
    float radius = 0.5f;       ///< metres
    Vector3 center;            ///< metres, world-space offset from the moved position to the capsule's middle
    float skinWidth = 0.08f;   ///< metres of air kept between the capsule and what it touches
    float stepOffset = 0.3f;   ///< metres; taller ledges block
    float slopeLimit = 45.0f;  ///< degrees from horizontal; steeper ground is a wall
};

struct MoveResult {
    Vector3 position;  ///< metres, the moved position (not the capsule centre)
    CollisionFlags flags = CollisionFlags::None;
    bool grounded = false;  ///< touched walkable ground below during the move
    float groundY = 0.0f;   ///< metres, height of the ground touched when grounded
};

/// Moves an upright capsule through a PhysicsWorld by sweeping: it slides along what it touches,
/// steps up ledges no taller than `stepOffset` and treats slopes steeper than `slopeLimit` as
/// walls. It keeps `skinWidth` of air around the capsule, so a controller standing on a floor has
/// its bottom `skinWidth` above it.
///
/// The motor only queries the world; the caller moves the character's own collider (SetPose) to
/// the result. Pushes out of overlaps are swept and never carry the capsule's axis through a
/// solid, and a move that would carry it through one is refused (the capsule stays put). Stepping happens only after a
/// grounded move, so a character in the air does not climb ledges.
class CharacterMotor {
public:
    static constexpr int MaxSlideIterations = 4;

    explicit CharacterMotor(PhysicsWorld& world, PhysicsHandle self = {}) : world_(&world), self_(self) {}

    /// The character's own collider, never hit by its sweeps.
    void SetSelf(PhysicsHandle self) { self_ = self; }
    PhysicsHandle self() const { return self_; }
    /// Leaves more colliders out of every sweep and push (what the character carries); it must
    /// outlive the moves made with it.
    void SetFilter(const QueryFilter* filter) { filter_ = filter; }
    /// Grounded as of the last Move.
    bool isGrounded() const { return grounded_; }
    void SetGrounded(bool grounded) {
        grounded_ = grounded;
        groundKnown_ = false;
    }
    /// Grounded on ground at height `groundY` (metres), as a previous move's result told.
    void SetGround(bool grounded, float groundY) {
        grounded_ = grounded;
        groundKnown_ = grounded;
        groundY_ = groundY;
    }

    /// Moves `position` by `motion` (metres), colliding with solid colliders in `layerMask`.
    MoveResult Move(Vector3 position, Vector3 motion, const CharacterShape& shape, std::uint32_t layerMask);

private:
    struct Pass;

    PhysicsWorld* world_;
    PhysicsHandle self_;
    const QueryFilter* filter_ = nullptr;
    bool grounded_ = false;
    bool groundKnown_ = false;
    float groundY_ = 0.0f;
};

}  // namespace platform
