#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform {

class Collider;
class Component;
class EngineContext;
class GameObject;
class Rigidbody;
class Transform;

/// Connects collider components to a PhysicsWorld and runs it in the engine's physics steps.
///
/// Each step: bring the world up to date with the components (new, enabled or disabled,
/// moved by code, reshaped), simulate one step, move dynamic bodies' objects to their bodies,
/// then turn the trigger overlaps into OnTriggerEnter / Stay / Exit on the active components of
/// both objects. Exit also comes when either side is disabled (when the step sees it, below) or
/// destroyed (at once), except when the whole scene is unloading.
///
/// Static colliders (no Rigidbody, not a CharacterController) cost nothing per step unless
/// they change, so a step does not grow with the level:
/// - moves of the object or a parent, re-parenting, activation of the object or a parent, and
///   destruction reach the world at the next step (the scene reports those transforms);
/// - edits of plain fields (`enabled`, `isTrigger`, size, centre, radius and the like, the
///   object's `layer`) are looked for in 64 colliders per step, in turn, so they take effect
///   within ceil(colliders / 64) steps.
/// Colliders with a Rigidbody or a CharacterController are checked in full every step.
/// A collider switched back on is back in the world at the next step or ray, whichever is first.
/// Rays (RayCast) never wait for any of this: they judge each candidate by its component now.
class PhysicsSystem final : public EngineSystem {
public:
    explicit PhysicsSystem(EngineContext& engine);
    ~PhysicsSystem() override;

    /// The engine's physics system, created on first use.
    static PhysicsSystem& Of(EngineContext& engine);
    /// The running engine's, or nullptr when no engine runs.
    static PhysicsSystem* Current();

    PhysicsWorld& world() { return world_; }
    bool queriesHitTriggers = true;

    void PhysicsStep(float dt) override;
    void SceneUnloading(Scene& scene) override;
    void SceneLoaded(Scene& scene) override;

    /// Creates world colliders for components woken since the last step.
    void SyncPending();
    /// Nearest collider along the ray as the components are now: activation, `enabled`, layer,
    /// `isTrigger` and destruction count at once, stepped or not (the interaction ray of a
    /// paused game must not use what was just switched off). Moves are seen as of the last step.
    std::optional<RayHit> RayCast(Vector3 origin, Vector3 direction, float maxDistance, std::uint32_t layerMask,
                                  bool includeTriggers);
    /// The world collider of `collider` (created now if pending); zero when it has none.
    PhysicsHandle HandleOf(Collider& collider);
    /// After code moved a character: puts its capsule there and remembers the transform.
    void CharacterMoved(Collider& collider, Vector3 capsuleCentre);

    void Register(Collider& collider);
    /// `notify`: deliver trigger exits to the other sides (not while being deleted).
    void Unregister(Collider& collider, bool notify = true);
    void Register(Rigidbody& body);
    void Unregister(Rigidbody& body);

    /// Applies `body`'s kinematic, gravity and mass settings now instead of at the next step.
    void ApplyBodySettings(Rigidbody& body);

    Collider* ColliderOf(PhysicsHandle handle) const;
    /// The Rigidbody simulating `collider`, if any.
    Rigidbody* BodyOf(const Collider& collider) const;

private:
    enum class Trigger { Enter, Stay, Exit };

    // What the per-step check of statics reads comes first, on one cache line.
    struct alignas(64) Entry {
        Collider* collider = nullptr;
        GameObject* object = nullptr;
        std::array<float, 8> key{};
        int layer = 0;
        bool isTrigger = false;
        bool enabled = false;
        bool pending = true;
        bool failed = false;
        Transform* transform = nullptr;
        Rigidbody* body = nullptr;
        PhysicsHandle handle;
        std::uint64_t version = 0;
        Vector3 scale;
        bool character = false;  // its capsule stays upright whatever the transform's rotation
        bool kinematic = false;
        bool useGravity = true;
        float mass = 1.0f;
        bool wroteAsleep = false;
        bool watched = false;  // its scene reports its moves and activation
    };

    /// Colliders looked at for plain-field edits per step.
    static constexpr std::size_t kSliceSize = 64;
    /// Transforms the scene's change list holds without growing.
    static constexpr std::size_t kChangeListCapacity = 256;

    void BodiesChanged(GameObject& object, Rigidbody* leaving);
    void MarkPending(std::uint32_t index);
    static bool SyncedEveryStep(const Entry& e) { return e.body || e.character || !e.watched; }
    void RefreshLists();
    void SyncChanged();
    void SyncStaticsOf(const GameObject& object);
    static bool FieldsChanged(const Entry& e);
    void SyncSlice();
    void PrefetchSlice() const;
    void SyncSwitchedOn();
    Entry* EntryOf(PhysicsHandle handle);
    void Build(Entry& e);
    void Sync(Entry& e);
    void SyncBody(Entry& e);
    void Pose(Entry& e);
    void WriteBack(Entry& e);
    void DeliverTriggers();
    void Notify(Trigger kind, PhysicsHandle trigger, PhysicsHandle other);
    void Send(Trigger kind, GameObject& object, Collider& other);
    void ExitPairsOf(PhysicsHandle handle);

    EngineContext& engine_;
    PhysicsWorld world_;
    std::vector<Entry> entries_;
    std::vector<Rigidbody*> bodies_;
    std::vector<std::uint32_t> dynamic_;    // entries whose transform follows a simulated body
    std::vector<std::uint32_t> everyStep_;  // entries synced every step
    bool listsDirty_ = false;
    std::vector<std::uint32_t> pending_;  // indices of pending entries (may hold stale ones)
    std::vector<std::uint32_t> off_;      // indices of entries out of the world while off (may hold stale ones)
    std::vector<Transform*> changed_;     // the scene's changed transforms, while a step reads them
    std::size_t sliceStart_ = 0;
    struct Event {
        Trigger kind;
        TriggerPair pair;
    };
    std::vector<Event> events_;
    std::vector<TriggerPair> pairs_;
    std::vector<TriggerPair> nextPairs_;
    std::size_t pendingCount_ = 0;
    bool unloading_ = false;
};

}  // namespace platform
