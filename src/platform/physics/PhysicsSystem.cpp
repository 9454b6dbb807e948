#include "platform/physics/PhysicsSystem.h"

#include <algorithm>

#include "platform/core/EngineContext.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"

namespace platform {

namespace {

bool IsAlive(const Object* o) { return o != nullptr && Object::IsAlive(o->handle()); }

// Judges ray candidates by the components' state now rather than the world's copy of it.
class LiveColliderFilter final : public QueryFilter {
public:
    LiveColliderFilter(std::uint32_t layerMask, bool includeTriggers)
        : layerMask_(layerMask), includeTriggers_(includeTriggers) {}
    bool Accepts(void* user) const override {
        const auto* c = static_cast<const Collider*>(user);
        if (c == nullptr || !c->isActiveAndEnabled()) return false;
        if (!includeTriggers_ && c->isTrigger) return false;
        int layer = c->gameObject().layer;
        return layer >= 0 && layer < 32 && ((layerMask_ >> layer) & 1u);
    }

private:
    std::uint32_t layerMask_;
    bool includeTriggers_;
};

}  // namespace

PhysicsSystem::PhysicsSystem(EngineContext& engine) : engine_(engine) { changed_.reserve(kChangeListCapacity); }

PhysicsSystem::~PhysicsSystem() {
    for (Entry& e : entries_) e.collider->system_ = nullptr;
    for (Rigidbody* b : bodies_) {
        b->system_ = nullptr;
        b->handle_ = {};
    }
}

PhysicsSystem& PhysicsSystem::Of(EngineContext& engine) {
    if (auto* s = engine.FindSystem<PhysicsSystem>()) return *s;
    return static_cast<PhysicsSystem&>(*engine.AdoptSystem(std::make_unique<PhysicsSystem>(engine)));
}

PhysicsSystem* PhysicsSystem::Current() {
    EngineContext* engine = EngineContext::TryCurrent();
    return engine ? &Of(*engine) : nullptr;
}

Collider* PhysicsSystem::ColliderOf(PhysicsHandle handle) const {
    return static_cast<Collider*>(world_.GetUser(handle));
}

Rigidbody* PhysicsSystem::BodyOf(const Collider& collider) const {
    if (collider.system_ != this) return nullptr;
    return entries_[collider.entry_].body;
}

// ---- registration ----

void PhysicsSystem::Register(Collider& collider) {
    if (collider.system_ != nullptr) return;
    collider.system_ = this;
    collider.entry_ = static_cast<std::uint32_t>(entries_.size());
    Entry e;
    e.collider = &collider;
    e.transform = &collider.transform();
    e.object = &collider.gameObject();
    // Only the engine's scene is read for changes; colliders elsewhere are checked every step.
    Scene* scene = e.object->scene();
    e.watched = scene == &engine_.scene();
    if (e.watched) scene->TrackChanges(true);
    e.pending = false;
    entries_.push_back(e);
    MarkPending(collider.entry_);
}

void PhysicsSystem::MarkPending(std::uint32_t index) {
    Entry& e = entries_[index];
    if (e.pending) return;
    e.pending = true;
    ++pendingCount_;
    pending_.push_back(index);
}

void PhysicsSystem::Unregister(Collider& collider, bool notify) {
    if (collider.system_ != this) return;
    PhysicsHandle handle = entries_[collider.entry_].handle;
    if (handle) {
        // Exits first, while both sides still exist; callbacks may register or remove others.
        if (notify && !unloading_)
            ExitPairsOf(handle);
        else
            pairs_.erase(std::remove_if(pairs_.begin(), pairs_.end(),
                                        [&](const TriggerPair& p) { return p.trigger == handle || p.other == handle; }),
                         pairs_.end());
    }
    std::uint32_t index = collider.entry_;
    Entry& e = entries_[index];
    world_.Remove(e.handle);
    if (e.pending) --pendingCount_;
    if (e.body && e.body->handle_ == e.handle) e.body->handle_ = {};
    if (index + 1 != entries_.size()) {
        e = entries_.back();
        e.collider->entry_ = index;
        if (e.pending) pending_.push_back(index);
        if (!e.enabled) off_.push_back(index);
    }
    entries_.pop_back();
    collider.system_ = nullptr;
    listsDirty_ = true;
}

void PhysicsSystem::Register(Rigidbody& body) {
    if (body.system_ != nullptr) return;
    body.system_ = this;
    bodies_.push_back(&body);
    BodiesChanged(body.gameObject(), nullptr);
}

void PhysicsSystem::Unregister(Rigidbody& body) {
    if (body.system_ != this) return;
    bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), &body), bodies_.end());
    BodiesChanged(body.gameObject(), &body);
    body.system_ = nullptr;
    body.handle_ = {};
}

void PhysicsSystem::BodiesChanged(GameObject& object, Rigidbody* leaving) {
    for (std::uint32_t i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        if (&e.collider->gameObject() != &object) continue;
        if (e.body == leaving) e.body = nullptr;
        MarkPending(i);
    }
}

// ---- keeping the world in step with the components ----

void PhysicsSystem::SyncPending() {
    // The list, not all entries: a level's worth of statics is not walked for one new collider.
    if (pendingCount_ != 0)
        for (std::uint32_t i : pending_)
            if (i < entries_.size() && entries_[i].pending) Build(entries_[i]);
    pending_.clear();
}

void PhysicsSystem::Build(Entry& e) {
    e.pending = false;
    --pendingCount_;
    listsDirty_ = true;
    Collider& c = *e.collider;
    Rigidbody* previousBody = e.body;
    PhysicsHandle previous = e.handle;
    if (previousBody && previous && previousBody->handle_ == previous) {
        // A rebuilt body keeps moving as it did.
        previousBody->startVelocity_ = world_.GetVelocity(previous);
        previousBody->handle_ = {};
    }
    world_.Remove(previous);

    e.version = e.transform->version();
    e.scale = e.transform->lossyScale();
    e.key = c.Key();
    e.layer = c.gameObject().layer;
    e.isTrigger = c.isTrigger;
    e.character = dynamic_cast<CharacterController*>(&c) != nullptr;
    ColliderDesc desc;
    desc.shape = c.WorldShape(e.scale);
    desc.position = e.transform->TransformPoint(c.LocalCenter());
    desc.rotation = e.character ? Quaternion::identity() : e.transform->rotation() * c.LocalShapeRotation();
    desc.layer = e.layer;
    desc.isTrigger = e.isTrigger;
    desc.user = &c;

    // Only the first collider of an object becomes its body; meshes and characters never do.
    Rigidbody* rb = c.GetComponent<Rigidbody>();
    bool canSimulate = rb && rb->system_ == this && !rb->isDestroyed() && !world_.Contains(rb->handle_) &&
                       !dynamic_cast<MeshCollider*>(&c) && !e.character;
    e.body = nullptr;
    if (e.character) {
        e.handle = world_.AddCharacter(desc);
    } else if (canSimulate) {
        RigidBodyDesc body{rb->mass, rb->useGravity, rb->isKinematic, rb->startVelocity_};
        e.handle = world_.AddRigidBody(desc, body);
        if (e.handle) {
            e.body = rb;
            rb->handle_ = e.handle;
            e.kinematic = rb->isKinematic;
            e.useGravity = rb->useGravity;
            e.mass = rb->mass;
            e.wroteAsleep = false;
        }
    } else {
        e.handle = world_.AddStatic(desc);
    }

    // Trigger pairs of the old world collider carry on under the new handle.
    for (TriggerPair& p : pairs_) {
        if (p.trigger == previous) p.trigger = e.handle;
        if (p.other == previous) p.other = e.handle;
    }
    pairs_.erase(
        std::remove_if(pairs_.begin(), pairs_.end(), [](const TriggerPair& p) { return !p.trigger || !p.other; }),
        pairs_.end());
    std::sort(pairs_.begin(), pairs_.end(), [](const TriggerPair& a, const TriggerPair& b) {
        return std::pair(a.trigger.value, a.other.value) < std::pair(b.trigger.value, b.other.value);
    });

    e.failed = !e.handle;
    if (e.failed) engine_.ReportError(&c, "Awake", "PhysicsError", c.ShapeProblem());
    e.enabled = c.isActiveAndEnabled();
    if (e.handle && !e.enabled) {
        world_.SetEnabled(e.handle, false);
        off_.push_back(c.entry_);
    }
}

void PhysicsSystem::Pose(Entry& e) {
    const Collider& c = *e.collider;
    Quaternion rotation = e.character ? Quaternion::identity() : e.transform->rotation() * c.LocalShapeRotation();
    world_.SetPose(e.handle, e.transform->TransformPoint(c.LocalCenter()), rotation);
}

void PhysicsSystem::SyncBody(Entry& e) {
    Rigidbody& rb = *e.body;
    if (rb.isKinematic != e.kinematic) {
        e.kinematic = rb.isKinematic;
        world_.SetKinematic(e.handle, e.kinematic);
        listsDirty_ = true;
    }
    if (rb.useGravity != e.useGravity) {
        e.useGravity = rb.useGravity;
        world_.SetUseGravity(e.handle, e.useGravity);
    }
    if (rb.mass != e.mass) {
        e.mass = rb.mass;
        world_.SetMass(e.handle, e.mass);
    }
}

// Runs often (every step for moving colliders), so it only compares cached values until one differs.
void PhysicsSystem::Sync(Entry& e) {
    if (e.pending) Build(e);
    Collider& c = *e.collider;
    bool active = c.isActiveAndEnabled();
    if (active != e.enabled) {
        e.enabled = active;
        world_.SetEnabled(e.handle, active);
        if (!active) off_.push_back(c.entry_);
    }
    if (!active) return;
    if (c.Key() != e.key) {
        e.pending = true;
        ++pendingCount_;
        Build(e);
        return;
    }
    if (e.failed) return;
    if (int layer = e.object->layer; layer != e.layer) {
        e.layer = layer;
        world_.SetLayer(e.handle, layer);
    }
    if (c.isTrigger != e.isTrigger) {
        e.isTrigger = c.isTrigger;
        world_.SetTrigger(e.handle, e.isTrigger);
    }
    if (std::uint64_t v = e.transform->version(); v != e.version) {
        e.version = v;
        Vector3 scale = e.transform->lossyScale();
        if (scale != e.scale) {
            e.scale = scale;
            world_.SetShape(e.handle, c.WorldShape(scale));
        }
        Pose(e);
    }
    if (e.body) SyncBody(e);
}

void PhysicsSystem::ApplyBodySettings(Rigidbody& body) {
    if (body.system_ != this || !world_.Contains(body.handle_)) return;
    if (Entry* e = EntryOf(body.handle_); e && e->body == &body) SyncBody(*e);
}

std::optional<RayHit> PhysicsSystem::RayCast(Vector3 origin, Vector3 direction, float maxDistance,
                                             std::uint32_t layerMask, bool includeTriggers) {
    SyncPending();
    SyncSwitchedOn();
    LiveColliderFilter live(layerMask, includeTriggers);
    return world_.RayCast(origin, direction, maxDistance, PhysicsWorld::AllLayers, true, {}, &live);
}

// Colliders switched off are out of the world; one switched back on must be back before a query.
void PhysicsSystem::SyncSwitchedOn() {
    std::size_t kept = 0;
    for (std::size_t k = 0; k < off_.size(); ++k) {
        std::uint32_t i = off_[k];
        if (i >= entries_.size() || entries_[i].enabled) continue;
        Entry& e = entries_[i];
        if (e.collider->isActiveAndEnabled()) {
            Sync(e);
            if (e.enabled) continue;
        }
        off_[kept++] = i;
    }
    off_.resize(kept);
}

PhysicsSystem::Entry* PhysicsSystem::EntryOf(PhysicsHandle handle) {
    Collider* c = ColliderOf(handle);
    return c && c->system_ == this ? &entries_[c->entry_] : nullptr;
}

PhysicsHandle PhysicsSystem::HandleOf(Collider& collider) {
    if (collider.system_ != this) return {};
    SyncPending();
    Entry& e = entries_[collider.entry_];
    Sync(e);
    return e.handle;
}

void PhysicsSystem::CharacterMoved(Collider& collider, Vector3 capsuleCentre) {
    if (collider.system_ != this) return;
    Entry& e = entries_[collider.entry_];
    world_.SetPose(e.handle, capsuleCentre, Quaternion::identity());
    e.version = e.transform->version();
}

void PhysicsSystem::WriteBack(Entry& e) {
    bool asleep = world_.IsSleeping(e.handle);
    if (asleep && e.wroteAsleep) return;
    e.wroteAsleep = asleep;
    const Collider& c = *e.collider;
    Quaternion rotation = world_.GetRotation(e.handle) * Quaternion::Inverse(c.LocalShapeRotation());
    Vector3 position = world_.GetPosition(e.handle) - rotation * Vector3::Scale(c.LocalCenter(), e.scale);
    e.transform->SetPositionAndRotation(position, rotation);
    e.version = e.transform->version();
}

// ---- the step ----

void PhysicsSystem::RefreshLists() {
    if (!listsDirty_) return;
    dynamic_.clear();
    everyStep_.clear();
    for (std::uint32_t i = 0; i < entries_.size(); ++i) {
        if (SyncedEveryStep(entries_[i])) everyStep_.push_back(i);
        if (entries_[i].body && !entries_[i].kinematic) dynamic_.push_back(i);
    }
    listsDirty_ = false;
}

// Statics whose transform moved or whose object was (de)activated or destroyed since the last step.
void PhysicsSystem::SyncChanged() {
    Scene& scene = engine_.scene();
    if (!scene.tracksChanges()) return;
    scene.TakeChanged(changed_);
    for (Transform* t : changed_) SyncStaticsOf(t->gameObject());
    changed_.clear();
    // The list goes back to the scene at the next take: with room in both, a frame's moves
    // never grow it during play.
    if (changed_.capacity() < kChangeListCapacity) changed_.reserve(kChangeListCapacity);
}

void PhysicsSystem::SyncStaticsOf(const GameObject& object) {
    for (const auto& component : object.components()) {
        auto* c = dynamic_cast<Collider*>(component.get());
        if (c == nullptr || c->system_ != this) continue;
        if (Entry& e = entries_[c->entry_]; !SyncedEveryStep(e)) Sync(e);
    }
}

// What a watched static's own fields say against what the world has. Its moves and activation
// come through the scene's change list, so its transform is not read here.
bool PhysicsSystem::FieldsChanged(const Entry& e) {
    const Collider& c = *e.collider;
    if (e.pending || c.isActiveAndEnabled() != e.enabled) return true;
    return e.enabled && (c.Key() != e.key || e.object->layer != e.layer || c.isTrigger != e.isTrigger);
}

// Plain fields cannot report edits: a fixed number of statics is compared per step, in turn.
void PhysicsSystem::SyncSlice() {
    std::size_t count = std::min(kSliceSize, entries_.size());
    for (std::size_t k = 0; k < count; ++k) {
        if (sliceStart_ >= entries_.size()) sliceStart_ = 0;
        Entry& e = entries_[sliceStart_++];
        // Colliders synced every step were brought up to date just before: nothing differs there.
        if (FieldsChanged(e)) Sync(e);
    }
}

// The next slice's components are cold by their turn: asked for now, they arrive while the rest
// of the frame runs instead of one miss after another in the next step.
void PhysicsSystem::PrefetchSlice() const {
    std::size_t count = std::min(kSliceSize, entries_.size());
    for (std::size_t k = 0, at = sliceStart_; k < count; ++k, ++at) {
        if (at >= entries_.size()) at = 0;
        const Entry& e = entries_[at];
        __builtin_prefetch(e.collider);
        __builtin_prefetch(reinterpret_cast<const char*>(e.collider) + 64);
        __builtin_prefetch(&e.object->layer);
    }
}

void PhysicsSystem::PhysicsStep(float dt) {
    SyncPending();
    SyncSwitchedOn();
    RefreshLists();
    for (std::uint32_t i : everyStep_) Sync(entries_[i]);
    SyncChanged();
    SyncSlice();
    world_.Step(dt);
    RefreshLists();
    for (std::uint32_t i : dynamic_)
        if (entries_[i].enabled) WriteBack(entries_[i]);
    DeliverTriggers();
    PrefetchSlice();
}

void PhysicsSystem::SceneUnloading(Scene&) {
    unloading_ = true;
    pairs_.clear();
}

void PhysicsSystem::SceneLoaded(Scene&) {
    unloading_ = false;
    // The level's colliders and the world's structures are built while it loads, not in the
    // first steps of play.
    SyncPending();
    SyncChanged();
    RefreshLists();
    world_.Settle();
}

// ---- trigger callbacks ----

void PhysicsSystem::DeliverTriggers() {
    world_.ComputeTriggerPairs(nextPairs_);
    // Both lists are sorted by handle; a handle reused by a new collider is a new handle.
    auto key = [](const TriggerPair& p) { return std::pair(p.trigger.value, p.other.value); };
    events_.clear();
    std::size_t i = 0, j = 0;
    while (i < pairs_.size() || j < nextPairs_.size()) {
        if (j == nextPairs_.size() || (i < pairs_.size() && key(pairs_[i]) < key(nextPairs_[j]))) {
            events_.push_back({Trigger::Exit, pairs_[i++]});
        } else if (i == pairs_.size() || key(nextPairs_[j]) < key(pairs_[i])) {
            events_.push_back({Trigger::Enter, nextPairs_[j++]});
        } else {
            events_.push_back({Trigger::Stay, nextPairs_[j++]});
            ++i;
        }
    }
    std::swap(pairs_, nextPairs_);
    // Callbacks may add, disable or destroy colliders; the events are settled before any runs.
    for (std::size_t k = 0; k < events_.size(); ++k)
        Notify(events_[k].kind, events_[k].pair.trigger, events_[k].pair.other);
}

void PhysicsSystem::ExitPairsOf(PhysicsHandle handle) {
    std::vector<TriggerPair> leaving;
    for (const TriggerPair& p : pairs_)
        if (p.trigger == handle || p.other == handle) leaving.push_back(p);
    if (leaving.empty()) return;
    pairs_.erase(std::remove_if(pairs_.begin(), pairs_.end(),
                                [&](const TriggerPair& p) { return p.trigger == handle || p.other == handle; }),
                 pairs_.end());
    // The side being destroyed hears nothing more; the other side gets its exit.
    for (const TriggerPair& p : leaving) {
        Collider* gone = ColliderOf(handle);
        Collider* survivor = ColliderOf(p.trigger == handle ? p.other : p.trigger);
        if (gone && survivor) Send(Trigger::Exit, survivor->gameObject(), *gone);
    }
}

void PhysicsSystem::Notify(Trigger kind, PhysicsHandle trigger, PhysicsHandle other) {
    Collider* t = ColliderOf(trigger);
    Collider* o = ColliderOf(other);
    if (!IsAlive(t) || !IsAlive(o)) return;
    Send(kind, t->gameObject(), *o);
    if (IsAlive(t) && IsAlive(o)) Send(kind, o->gameObject(), *t);
}

void PhysicsSystem::Send(Trigger kind, GameObject& object, Collider& other) {
    const auto& components = object.components();
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i].get();
        if (!c->isActiveAndEnabled()) continue;
        switch (kind) {
            case Trigger::Enter:
                engine_.CallSafely(c, "OnTriggerEnter", [&] { c->OnTriggerEnter(other); });
                break;
            case Trigger::Stay:
                engine_.CallSafely(c, "OnTriggerStay", [&] { c->OnTriggerStay(other); });
                break;
            case Trigger::Exit:
                engine_.CallSafely(c, "OnTriggerExit", [&] { c->OnTriggerExit(other); });
                break;
        }
        if (!IsAlive(&other)) return;
    }
}

}  // namespace platform
