#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace platform {

/// Names one collider in a PhysicsWorld. Zero means none. Removing a collider kills its handle
/// for good: the slot is reused under a new generation, so a stale handle is detected, not
/// confused with the newcomer.
struct PhysicsHandle {
    std::uint32_t value = 0;

    explicit operator bool() const { return value != 0; }
    bool operator==(const PhysicsHandle&) const = default;
};

enum class ShapeType { Box, Sphere, Capsule, Mesh };

/// Geometry of one collider, in its own frame (before the pose is applied).
struct ShapeDesc {
    ShapeType type = ShapeType::Box;
    Vector3 halfExtents{0.5f, 0.5f, 0.5f};  ///< metres, box
    float radius = 0.5f;                    ///< metres, sphere and capsule
    float height = 2.0f;                    ///< metres end to end, capsule (upright along local y)
    Vector3 scale = Vector3::one();         ///< per-axis factor, box and mesh
    std::vector<Vector3> vertices;          ///< metres, mesh (static colliders only)
    std::vector<std::uint32_t> indices;     ///< three per triangle, mesh

    static ShapeDesc Box(Vector3 halfExtents);
    static ShapeDesc Sphere(float radius);
    static ShapeDesc Capsule(float radius, float height);
    static ShapeDesc Mesh(std::vector<Vector3> vertices, std::vector<std::uint32_t> indices);
};

/// What every collider carries besides its shape.
struct ColliderDesc {
    ShapeDesc shape;
    Vector3 position;  ///< metres, world centre of the shape
    Quaternion rotation = Quaternion::identity();
    int layer = 0;           ///< 0..31, tested against query layer masks
    bool isTrigger = false;  ///< reports overlaps, never pushes or blocks
    void* user = nullptr;    ///< handed back by queries; the world never reads it
};

struct RigidBodyDesc {
    float mass = 1.0f;  ///< kilograms, above zero
    bool useGravity = true;
    bool isKinematic = false;  ///< moved only by SetPose; pushes dynamic bodies, is not pushed
    Vector3 velocity;          ///< metres per second, initial
};

struct RayHit {
    PhysicsHandle handle;
    void* user = nullptr;
    Vector3 point;          ///< metres, world
    Vector3 normal;         ///< unit, facing the ray's origin
    float distance = 0.0f;  ///< metres from the origin
};

/// Result of sweeping a shape: the first blocking contact along the path.
struct SweepHit {
    PhysicsHandle handle;
    Vector3 point;          ///< metres, world contact point
    Vector3 normal;         ///< unit, facing back against the sweep
    float distance = 0.0f;  ///< metres travelled before the contact
};

/// A trigger collider and a body or character collider overlapping it after the last step.
struct TriggerPair {
    PhysicsHandle trigger;
    PhysicsHandle other;
    bool operator==(const TriggerPair&) const = default;
};

/// Lets the owner of the colliders leave candidates out of a query by what only it knows of
/// them (which object carries them, their state right now). Asked with each candidate's `user`.
class QueryFilter {
public:
    virtual bool Accepts(void* user) const = 0;

protected:
    ~QueryFilter() = default;
};

/// Bullet-backed world of colliders, knowing nothing of game objects.
///
/// Static colliders are free per step: they sit in the broadphase only, their bounds change
/// only when SetPose moves them. Dynamic and kinematic bodies and characters are simulated.
/// Handles stay valid until Remove; calls given a dead or zero handle do nothing (queries on
/// them answer defaults).
class PhysicsWorld {
public:
    static constexpr std::uint32_t AllLayers = 0xFFFFFFFFu;

    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// Immovable except by SetPose. Mesh shapes are allowed only here.
    PhysicsHandle AddStatic(const ColliderDesc& collider);
    /// A simulated body; mesh shapes are refused (returns a zero handle).
    PhysicsHandle AddRigidBody(const ColliderDesc& collider, const RigidBodyDesc& body);
    /// The collider of a character moved by code (CharacterMotor): it blocks dynamic bodies and
    /// enters triggers but is never pushed by the simulation.
    PhysicsHandle AddCharacter(const ColliderDesc& collider);
    void Remove(PhysicsHandle handle);
    bool Contains(PhysicsHandle handle) const;

    /// Statics and characters jump there; kinematic bodies get there during the next step
    /// (pushing what is in the way); dynamic bodies are teleported and woken.
    void SetPose(PhysicsHandle handle, Vector3 position, Quaternion rotation);
    Vector3 GetPosition(PhysicsHandle handle) const;
    Quaternion GetRotation(PhysicsHandle handle) const;
    /// Replaces the geometry in place (the handle, layer and pose stay).
    void SetShape(PhysicsHandle handle, const ShapeDesc& shape);
    /// A disabled collider is out of every query, step and trigger pair until enabled again.
    void SetEnabled(PhysicsHandle handle, bool enabled);
    bool IsEnabled(PhysicsHandle handle) const;
    void SetLayer(PhysicsHandle handle, int layer);
    int GetLayer(PhysicsHandle handle) const;
    void SetTrigger(PhysicsHandle handle, bool isTrigger);
    bool IsTrigger(PhysicsHandle handle) const;
    void* GetUser(PhysicsHandle handle) const;

    /// Rigid bodies only; metres per second. Setting wakes the body.
    void SetVelocity(PhysicsHandle handle, Vector3 velocity);
    Vector3 GetVelocity(PhysicsHandle handle) const;
    void SetKinematic(PhysicsHandle handle, bool isKinematic);
    void SetUseGravity(PhysicsHandle handle, bool useGravity);
    void SetMass(PhysicsHandle handle, float mass);
    bool IsSleeping(PhysicsHandle handle) const;

    /// Whether colliders on layers `a` and `b` touch: body contacts, trigger overlaps and
    /// character sweeps (through LayerCollisionMask). Ray casts ignore it. All pairs touch by default.
    void SetLayerCollision(int a, int b, bool collide);
    bool LayersCollide(int a, int b) const;
    /// Bit n set when `layer` touches layer n.
    std::uint32_t LayerCollisionMask(int layer) const;

    /// metres per second squared; default (0, -9.81, 0)
    void SetGravity(Vector3 gravity);
    Vector3 GetGravity() const;

    /// One fixed step of `dt` seconds, no substeps, no interpolation.
    void Step(float dt);
    /// Files every collider added so far where the broadphase keeps what no longer moves, work
    /// it would otherwise do in the next steps, and rebuilds that tree whole, so queries walk a
    /// tight one (a few allocations per collider): call it while a level loads.
    void Settle();

    /// Nearest hit among enabled colliders whose layer bit is in `layerMask`, skipping `ignore`.
    /// A zero direction, a negative or NaN distance hit nothing; distances beyond
    /// MaxQueryDistance (infinity included) are cut to it. A ray starting inside a shape does
    /// not hit that shape. A `filter` may leave out more candidates.
    std::optional<RayHit> RayCast(Vector3 origin, Vector3 direction, float maxDistance,
                                  std::uint32_t layerMask = AllLayers, bool includeTriggers = true,
                                  PhysicsHandle ignore = {}, const QueryFilter* filter = nullptr) const;

    /// First solid (non-trigger) collider in `layerMask` met by an upright capsule moved from
    /// `from` to `to`, skipping `ignore`. Contacts the capsule already touches at `from` count
    /// at distance 0 only when the motion goes into them.
    std::optional<SweepHit> SweepCapsule(Vector3 from, Vector3 to, float radius, float height, std::uint32_t layerMask,
                                         PhysicsHandle ignore, const QueryFilter* filter = nullptr) const;

    /// Sum of the pushes that would free an upright capsule at `centre` from the solid colliders
    /// in `layerMask` it overlaps deeper than `tolerance` metres (zero when free), skipping `ignore`.
    Vector3 CapsulePenetration(Vector3 centre, float radius, float height, std::uint32_t layerMask,
                               PhysicsHandle ignore, float tolerance, const QueryFilter* filter = nullptr) const;

    /// Gathers once the solid colliders in `layerMask` (skipping `ignore` and what `filter`
    /// leaves out) whose bounds meet the box `min`..`max`. Until the world changes or
    /// ForgetNearby, SweepCapsule and CapsulePenetration asked with the same mask, `ignore` and
    /// filter, and reaching no farther than the box, read that short list instead of walking the
    /// whole level; their answers are the same. A character's move asks all its queries close by.
    void GatherNearby(Vector3 min, Vector3 max, std::uint32_t layerMask, PhysicsHandle ignore,
                      const QueryFilter* filter = nullptr);
    void ForgetNearby();

    /// Replaces `out` with every (trigger, body or character) overlap as of the last step.
    /// Both sides enabled; statics never appear as the other side. Sorted by the handles' values
    /// (trigger, then other). Reuses `out`'s storage.
    void ComputeTriggerPairs(std::vector<TriggerPair>& out) const;

    static constexpr float MaxQueryDistance = 100000.0f;  ///< metres

    std::size_t ColliderCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
