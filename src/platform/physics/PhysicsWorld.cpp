#include "platform/physics/PhysicsWorld.h"

#include <LinearMath/btPoolAllocator.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/physics/CapsuleBoxSweep.h"

namespace platform {

namespace {

enum class Kind { Static, Dynamic, Kinematic, Character };

// Broadphase groups. Only pairs someone needs are ever made: statics never pair with statics,
// kinematics or characters (those are moved by code and sweep for themselves), and triggers pair
// with everything that moves whatever their own kind, so a static trigger sees a character.
constexpr int GroupStatic = 1 << 6;
constexpr int GroupDynamic = 1 << 7;
constexpr int GroupKinematic = 1 << 8;
constexpr int GroupCharacter = 1 << 9;
constexpr int GroupTrigger = 1 << 10;
constexpr int GroupMoving = GroupDynamic | GroupKinematic | GroupCharacter;

constexpr std::uint32_t SlotBits = 20;
constexpr std::uint32_t SlotMask = (1u << SlotBits) - 1;
constexpr std::uint32_t GenerationMask = (1u << (32 - SlotBits)) - 1;
constexpr float MinimumMass = 0.001f;
// Below this many leaves the rebuilt tree pairs leaves by least volume, which costs the cube of
// the count: split all the way down instead, as tight for queries and far quicker to build.
constexpr int SettleLeavesPerBranch = 8;
// Candidates a character's neighbourhood holds without the list growing.
constexpr std::size_t NearbyCapacity = 64;
// Bounds a query must keep inside the gathered box, beyond its own, so rounding at the edge
// cannot let a candidate outside the box pass the broadphase test.
constexpr float NearbyPad = 1e-3f;

btVector3 ToBt(Vector3 v) { return {v.x, v.y, v.z}; }
btQuaternion ToBt(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
Quaternion FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
Vector3 Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

btTransform Pose(Vector3 position, Quaternion rotation) {
    return btTransform(ToBt(rotation.normalized()), ToBt(position));
}

// Triangle data Bullet reads in place: it must outlive the shape and never move.
struct MeshData {
    std::vector<btScalar> vertices;
    std::vector<int> indices;
    std::unique_ptr<btTriangleIndexVertexArray> array;
};

bool MeshIsValid(const ShapeDesc& s) {
    if (s.indices.empty() || s.indices.size() % 3 != 0 || s.vertices.empty()) return false;
    return std::all_of(s.indices.begin(), s.indices.end(), [&](std::uint32_t i) { return i < s.vertices.size(); });
}

float CylinderLength(float radius, float height) { return std::max(0.0f, height - 2.0f * radius); }

struct Geometry {
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<MeshData> mesh;
};

Geometry MakeGeometry(const ShapeDesc& s) {
    Geometry g;
    switch (s.type) {
        case ShapeType::Box:
            g.shape = std::make_unique<btBoxShape>(ToBt(Abs(Vector3::Scale(s.halfExtents, s.scale))));
            break;
        case ShapeType::Sphere:
            g.shape = std::make_unique<btSphereShape>(std::fabs(s.radius));
            break;
        case ShapeType::Capsule: {
            float r = std::fabs(s.radius);
            g.shape = std::make_unique<btCapsuleShape>(r, CylinderLength(r, s.height));
            break;
        }
        case ShapeType::Mesh: {
            if (!MeshIsValid(s)) return g;
            auto mesh = std::make_unique<MeshData>();
            mesh->vertices.reserve(s.vertices.size() * 3);
            for (Vector3 v : s.vertices) mesh->vertices.insert(mesh->vertices.end(), {v.x, v.y, v.z});
            mesh->indices.assign(s.indices.begin(), s.indices.end());
            mesh->array = std::make_unique<btTriangleIndexVertexArray>(
                static_cast<int>(mesh->indices.size() / 3), mesh->indices.data(), 3 * int(sizeof(int)),
                static_cast<int>(s.vertices.size()), mesh->vertices.data(), 3 * int(sizeof(btScalar)));
            auto shape = std::make_unique<btBvhTriangleMeshShape>(mesh->array.get(), true);
            if (s.scale != Vector3::one()) shape->setLocalScaling(ToBt(Abs(s.scale)));
            g.shape = std::move(shape);
            g.mesh = std::move(mesh);
            break;
        }
    }
    return g;
}

struct Body {
    std::unique_ptr<btCollisionObject> object;
    Geometry geometry;
    Kind kind = Kind::Static;
    int layer = 0;
    bool isTrigger = false;
    bool enabled = true;
    bool attached = false;
    bool useGravity = true;
    float mass = 1.0f;
    void* user = nullptr;
    std::uint32_t generation = 1;
    bool alive = false;
};

const Body& BodyOf(const std::vector<Body>& bodies, const btCollisionObject* o) {
    return bodies[static_cast<std::size_t>(o->getUserIndex())];
}

bool Accepts(const std::vector<Body>& bodies, const btCollisionObject* o, std::uint32_t layerMask, bool includeTriggers,
             const QueryFilter* filter) {
    const Body& b = BodyOf(bodies, o);
    if (!includeTriggers && b.isTrigger) return false;
    if (!((layerMask >> b.layer) & 1u)) return false;
    return filter == nullptr || filter->Accepts(b.user);
}

int LayerIndex(int layer) { return std::clamp(layer, 0, 31); }

// Which layers touch which: one mask per layer, kept symmetric.
struct LayerMatrix {
    std::uint32_t masks[32];
    LayerMatrix() { std::fill(std::begin(masks), std::end(masks), 0xFFFFFFFFu); }
    bool Collide(int a, int b) const { return (masks[LayerIndex(a)] >> LayerIndex(b)) & 1u; }
};

// Asked for every broadphase pair before its contacts are computed, every step: a layer pair
// switched off stops touching at once, without waiting for the pair to separate.
class LayerDispatcher final : public btCollisionDispatcher {
public:
    LayerDispatcher(btCollisionConfiguration* configuration, const std::vector<Body>& bodies, const LayerMatrix& layers)
        : btCollisionDispatcher(configuration), bodies_(bodies), layers_(layers) {
        // The list of live contact manifolds would grow on the first contacts of play (a
        // character's first overlap test is one): sized now for every manifold of the pool.
        m_manifoldsPtr.reserve(m_persistentManifoldPoolAllocator->getMaxCount());
    }

    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
        return layers_.Collide(BodyOf(bodies_, a).layer, BodyOf(bodies_, b).layer) &&
               btCollisionDispatcher::needsCollision(a, b);
    }

private:
    const std::vector<Body>& bodies_;
    const LayerMatrix& layers_;
};

// The solver sizes its working arrays on the first contacts of play, in the middle of a frame:
// sized here for a level's usual pile of bodies and contacts, they only grow past it.
class PresizedSolver final : public btSequentialImpulseConstraintSolver {
public:
    static constexpr int Bodies = 64;
    static constexpr int Contacts = 256;
    static constexpr int FrictionRows = 2 * Contacts;

    PresizedSolver() {
        m_tmpSolverBodyPool.reserve(Bodies);
        m_tmpSolverContactConstraintPool.reserve(Contacts);
        m_tmpSolverContactFrictionConstraintPool.reserve(FrictionRows);
        m_orderTmpConstraintPool.reserve(Contacts);
        m_orderFrictionConstraintPool.reserve(FrictionRows);
    }
};

}  // namespace

ShapeDesc ShapeDesc::Box(Vector3 halfExtents) {
    ShapeDesc s;
    s.type = ShapeType::Box;
    s.halfExtents = halfExtents;
    return s;
}

ShapeDesc ShapeDesc::Sphere(float radius) {
    ShapeDesc s;
    s.type = ShapeType::Sphere;
    s.radius = radius;
    return s;
}

ShapeDesc ShapeDesc::Capsule(float radius, float height) {
    ShapeDesc s;
    s.type = ShapeType::Capsule;
    s.radius = radius;
    s.height = height;
    return s;
}

ShapeDesc ShapeDesc::Mesh(std::vector<Vector3> vertices, std::vector<std::uint32_t> indices) {
    ShapeDesc s;
    s.type = ShapeType::Mesh;
    s.vertices = std::move(vertices);
    s.indices = std::move(indices);
    return s;
}

// The capsule the queries sweep and test with, kept between queries: a character asks with the
// same size move after move.
class QueryCapsule {
public:
    btCapsuleShape& Shape(float radius, float height) {
        if (!shape_ || radius != radius_ || height != height_) {
            shape_.emplace(radius, CylinderLength(radius, height));
            radius_ = radius;
            height_ = height;
        }
        return *shape_;
    }
    // A collision object holding the shape at `centre`, for contact tests.
    btCollisionObject& Probe(float radius, float height, Vector3 centre) {
        probe_.setCollisionShape(&Shape(radius, height));
        probe_.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(centre)));
        return probe_;
    }

private:
    std::optional<btCapsuleShape> shape_;
    float radius_ = 0.0f;
    float height_ = 0.0f;
    btCollisionObject probe_;
};

struct PhysicsWorld::Impl {
    std::vector<Body> bodies;
    LayerMatrix layers;
    btDefaultCollisionConfiguration configuration;
    LayerDispatcher dispatcher{&configuration, bodies, layers};
    btDbvtBroadphase broadphase;
    PresizedSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    std::vector<std::uint32_t> freeSlots;
    std::size_t count = 0;
    btVector3 gravity{0.0f, -9.81f, 0.0f};
    QueryCapsule queryCapsule;

    // The candidates GatherNearby found, in the broadphase's own walk order, for the queries
    // asked with the same filters inside its box.
    struct Nearby {
        bool valid = false;
        btVector3 min{0, 0, 0}, max{0, 0, 0};
        std::uint32_t layerMask = 0;
        const btCollisionObject* ignore = nullptr;
        const QueryFilter* filter = nullptr;
        std::vector<const btDbvtProxy*> proxies;

        bool Covers(const btVector3& lo, const btVector3& hi, std::uint32_t mask, const btCollisionObject* skip,
                    const QueryFilter* f) const {
            return valid && mask == layerMask && skip == ignore && f == filter && lo.x() >= min.x() &&
                   lo.y() >= min.y() && lo.z() >= min.z() && hi.x() <= max.x() && hi.y() <= max.y() &&
                   hi.z() <= max.z();
        }
    } nearby;

    Impl() {
        nearby.proxies.reserve(NearbyCapacity);
        // The broadphase sizes its ray walk's stack on the first ray: sized now, not in play.
        for (int i = 0; i < broadphase.m_rayTestStacks.size(); ++i)
            broadphase.m_rayTestStacks[i].reserve(btDbvt::DOUBLE_STACKSIZE);
        world.setGravity(gravity);
        // Only simulated objects need fresh bounds each step; statics refresh when moved.
        world.setForceUpdateAllAabbs(false);
    }

    ~Impl() {
        for (Body& b : bodies)
            if (b.alive) Detach(b);
    }

    Body* Find(PhysicsHandle h) {
        std::uint32_t slot = (h.value & SlotMask);
        if (slot == 0 || slot > bodies.size()) return nullptr;
        Body& b = bodies[slot - 1];
        if (!b.alive || b.generation != (h.value >> SlotBits)) return nullptr;
        return &b;
    }
    const Body* Find(PhysicsHandle h) const { return const_cast<Impl*>(this)->Find(h); }

    static std::uint32_t SlotOf(const btCollisionObject* o) { return static_cast<std::uint32_t>(o->getUserIndex()); }
    const Body& BodyOf(const btCollisionObject* o) const { return platform::BodyOf(bodies, o); }
    PhysicsHandle HandleOf(std::uint32_t slot) const { return {(bodies[slot].generation << SlotBits) | (slot + 1)}; }
    PhysicsHandle HandleOf(const btCollisionObject* o) const { return HandleOf(SlotOf(o)); }

    static int GroupFor(const Body& b) {
        if (b.isTrigger) return GroupTrigger;
        switch (b.kind) {
            case Kind::Static:
                return GroupStatic;
            case Kind::Dynamic:
                return GroupDynamic;
            case Kind::Kinematic:
                return GroupKinematic;
            case Kind::Character:
                return GroupCharacter;
        }
        return GroupStatic;
    }

    static int MaskFor(const Body& b) {
        if (b.isTrigger) return GroupMoving;
        switch (b.kind) {
            case Kind::Static:
                return GroupDynamic;
            case Kind::Dynamic:
                return GroupStatic | GroupMoving | GroupTrigger;
            case Kind::Kinematic:
            case Kind::Character:
                return GroupDynamic | GroupTrigger;
        }
        return 0;
    }

    void ApplyFlags(Body& b) {
        btCollisionObject& o = *b.object;
        int flags =
            o.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                                      btCollisionObject::CF_NO_CONTACT_RESPONSE);
        if (b.kind == Kind::Static) flags |= btCollisionObject::CF_STATIC_OBJECT;
        if (b.kind == Kind::Kinematic || b.kind == Kind::Character) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        if (b.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        o.setCollisionFlags(flags);

        if (auto* rb = btRigidBody::upcast(&o)) {
            btVector3 inertia(0, 0, 0);
            float mass = b.kind == Kind::Dynamic ? b.mass : 0.0f;
            if (mass > 0.0f) rb->getCollisionShape()->calculateLocalInertia(mass, inertia);
            rb->setMassProps(mass, inertia);
            rb->updateInertiaTensor();
            int rbFlags = rb->getFlags() & ~BT_DISABLE_WORLD_GRAVITY;
            if (!b.useGravity) rbFlags |= BT_DISABLE_WORLD_GRAVITY;
            rb->setFlags(rbFlags);
            rb->setGravity(b.useGravity ? gravity : btVector3(0, 0, 0));
        }
        if (b.kind == Kind::Static)
            o.setActivationState(ISLAND_SLEEPING);
        else if (b.kind == Kind::Dynamic)
            o.forceActivationState(ACTIVE_TAG);
        else
            o.forceActivationState(DISABLE_DEACTIVATION);
    }

    // Statics get a broadphase proxy but stay out of the world's object list: every list walk
    // in a step (bounds, islands, activation) then ignores them, so a level of any size costs
    // nothing per step. Queries and contacts work through the broadphase and still see them.
    void Attach(Body& b) {
        if (b.attached || !b.enabled) return;
        nearby.valid = false;
        btCollisionObject* o = b.object.get();
        ApplyFlags(b);
        if (b.kind == Kind::Static) {
            btVector3 lo, hi;
            o->getCollisionShape()->getAabb(o->getWorldTransform(), lo, hi);
            o->setBroadphaseHandle(broadphase.createProxy(lo, hi, o->getCollisionShape()->getShapeType(), o,
                                                          GroupFor(b), MaskFor(b), &dispatcher));
            world.updateSingleAabb(o);
        } else if (auto* rb = btRigidBody::upcast(o)) {
            world.addRigidBody(rb, GroupFor(b), MaskFor(b));
            // addRigidBody resets gravity to the world's; keep the body's choice.
            rb->setGravity(b.useGravity ? gravity : btVector3(0, 0, 0));
        } else {
            world.addCollisionObject(o, GroupFor(b), MaskFor(b));
        }
        b.attached = true;
    }

    void Detach(Body& b) {
        if (!b.attached) return;
        nearby.valid = false;
        btCollisionObject* o = b.object.get();
        if (b.kind == Kind::Static) {
            btBroadphaseProxy* proxy = o->getBroadphaseHandle();
            broadphase.getOverlappingPairCache()->cleanProxyFromPairs(proxy, &dispatcher);
            broadphase.destroyProxy(proxy, &dispatcher);
            o->setBroadphaseHandle(nullptr);
        } else if (auto* rb = btRigidBody::upcast(o)) {
            world.removeRigidBody(rb);
        } else {
            world.removeCollisionObject(o);
        }
        b.attached = false;
    }

    // Changing kind, trigger flag or shape changes flags, groups and mass: re-add so that
    // Bullet's own lists and pair cache agree with the new state.
    template <class Change>
    void Reattach(Body& b, Change change) {
        bool wasAttached = b.attached;
        Detach(b);
        change(b);
        if (wasAttached || b.enabled) Attach(b);
    }

    PhysicsHandle Add(const ColliderDesc& c, Kind kind, const RigidBodyDesc* rbDesc) {
        Geometry g = MakeGeometry(c.shape);
        if (!g.shape) return {};
        if (kind != Kind::Static && c.shape.type == ShapeType::Mesh) return {};

        std::uint32_t slot;
        if (!freeSlots.empty()) {
            slot = freeSlots.back();
            freeSlots.pop_back();
        } else {
            if (bodies.size() >= SlotMask) return {};
            slot = static_cast<std::uint32_t>(bodies.size());
            bodies.emplace_back();
        }
        Body& b = bodies[slot];
        b.geometry = std::move(g);
        b.kind = kind;
        b.layer = std::clamp(c.layer, 0, 31);
        b.isTrigger = c.isTrigger;
        b.enabled = true;
        b.attached = false;
        b.user = c.user;
        b.alive = true;
        if (rbDesc) {
            b.mass = std::max(rbDesc->mass, MinimumMass);
            b.useGravity = rbDesc->useGravity;
            btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, b.geometry.shape.get());
            auto rb = std::make_unique<btRigidBody>(info);
            rb->setLinearVelocity(ToBt(rbDesc->velocity));
            b.object = std::move(rb);
        } else {
            b.object = std::make_unique<btCollisionObject>();
            b.object->setCollisionShape(b.geometry.shape.get());
        }
        btTransform pose = Pose(c.position, c.rotation);
        b.object->setWorldTransform(pose);
        b.object->setInterpolationWorldTransform(pose);
        b.object->setUserIndex(static_cast<int>(slot));
        Attach(b);
        ++count;
        return HandleOf(slot);
    }

    void Remove(Body& b) {
        Detach(b);
        b.object.reset();
        b.geometry = {};
        b.alive = false;
        b.generation = (b.generation % GenerationMask) + 1;
        std::uint32_t slot = static_cast<std::uint32_t>(&b - bodies.data());
        freeSlots.push_back(slot);
        --count;
    }
};

namespace {

class LayerRayCallback final : public btCollisionWorld::ClosestRayResultCallback {
public:
    LayerRayCallback(const btVector3& from, const btVector3& to, const std::vector<Body>& bodies,
                     std::uint32_t layerMask, bool includeTriggers, const btCollisionObject* ignore,
                     const QueryFilter* filter)
        : ClosestRayResultCallback(from, to),
          bodies_(bodies),
          layerMask_(layerMask),
          includeTriggers_(includeTriggers),
          ignore_(ignore),
          filter_(filter) {}

    // Replaces the group test entirely: our broadphase groups describe simulation pairs, not
    // what a query may see.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return o != ignore_ && Accepts(bodies_, o, layerMask_, includeTriggers_, filter_);
    }

private:
    const std::vector<Body>& bodies_;
    std::uint32_t layerMask_;
    bool includeTriggers_;
    const btCollisionObject* ignore_;
    const QueryFilter* filter_;
};

class CapsuleSweepCallback final : public btCollisionWorld::ClosestConvexResultCallback {
public:
    CapsuleSweepCallback(const btVector3& from, const btVector3& to, const std::vector<Body>& bodies,
                         std::uint32_t layerMask, const btCollisionObject* ignore, const QueryFilter* filter)
        : ClosestConvexResultCallback(from, to),
          bodies_(bodies),
          layerMask_(layerMask),
          ignore_(ignore),
          filter_(filter),
          motion_(to - from) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return o != ignore_ && Accepts(bodies_, o, layerMask_, false, filter_);
    }

    const btCollisionObject* ignored() const { return ignore_; }

    // A contact we already touch and are moving away from is not in the way; without this a
    // capsule resting against a wall could never leave it.
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        btVector3 n = normalInWorldSpace
                          ? result.m_hitNormalLocal
                          : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        if (n.dot(motion_) >= 0.0f) return m_closestHitFraction;
        return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
    }

private:
    const std::vector<Body>& bodies_;
    std::uint32_t layerMask_;
    const btCollisionObject* ignore_;
    const QueryFilter* filter_;
    btVector3 motion_;
};

// The physics library's convex sweep of an upright capsule, candidate for candidate and in the
// same order, except that boxes standing upright (turned about the vertical at most: floors,
// walls, crates) are answered by CapsuleBoxSweep, in closed form on the same rounded shapes and
// with the same stopping rule, instead of by an iterative distance search. Every move of a
// character sweeps against the floor at least once.
class CapsuleSweepTest final : public btBroadphaseRayCallback {
public:
    CapsuleSweepTest(const btCapsuleShape& capsule, const btTransform& from, const btTransform& to,
                     CapsuleSweepCallback& result)
        : capsule_(capsule), from_(from), to_(to), motion_(to.getOrigin() - from.getOrigin()), result_(result) {
        // The broadphase walk exactly as the library's own sweep sets it up.
        btVector3 dir = motion_.normalized();
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] = dir[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0.0f;
        }
        m_lambda_max = dir.dot(motion_);
    }

    void Run(btBroadphaseInterface& broadphase) {
        // The capsule's bounds about its centre; the walk widens every node by them.
        btVector3 min, max;
        capsule_.getAabb(btTransform::getIdentity(), min, max);
        broadphase.rayTest(from_.getOrigin(), to_.getOrigin(), *this, min, max);
    }

    // The gathered candidates, tested leaf by leaf as the broadphase walk tests them: the same
    // ones pass, in the same order.
    void Run(const std::vector<const btDbvtProxy*>& candidates) {
        btVector3 min, max;
        capsule_.getAabb(btTransform::getIdentity(), min, max);
        btVector3 bounds[2];
        for (const btDbvtProxy* proxy : candidates) {
            bounds[0] = proxy->leaf->volume.Mins() - max;
            bounds[1] = proxy->leaf->volume.Maxs() - min;
            btScalar tmin = 1.0f;
            if (btRayAabb2(from_.getOrigin(), m_rayDirectionInverse, m_signs, bounds, tmin, 0.0f, m_lambda_max) &&
                !process(proxy))
                return;
        }
    }

    bool process(const btBroadphaseProxy* proxy) override {
        if (result_.m_closestHitFraction == btScalar(0)) return false;
        auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (!result_.needsCollision(o->getBroadphaseHandle())) return true;
        if (!CastAgainstUprightBox(*o))
            btCollisionWorld::objectQuerySingle(&capsule_, from_, to_, o, o->getCollisionShape(),
                                                o->getWorldTransform(), result_, 0.0f);
        return true;
    }

private:
    // False when `o` is not an upright box or the capsule's axis would meet its core: the library
    // then answers.
    bool CastAgainstUprightBox(btCollisionObject& o) {
        const btCollisionShape* shape = o.getCollisionShape();
        if (shape->getShapeType() != BOX_SHAPE_PROXYTYPE) return false;
        const btTransform& pose = o.getWorldTransform();
        const btMatrix3x3& basis = pose.getBasis();
        if (basis[0][1] != 0.0f || basis[2][1] != 0.0f || basis[1][0] != 0.0f || basis[1][2] != 0.0f) return false;
        const auto& box = static_cast<const btBoxShape&>(*shape);
        CapsuleBoxSweep sweep(capsule_.getHalfHeight(), capsule_.getMargin(), FromBt(box.getHalfExtentsWithoutMargin()),
                              box.getMargin());
        bool deep = false;
        auto hit = sweep.Cast(FromBt(pose.invXform(from_.getOrigin())), FromBt(motion_ * basis), deep);
        if (deep) return false;
        if (hit && hit->fraction < result_.m_closestHitFraction) {
            btCollisionWorld::LocalConvexResult found(&o, nullptr, basis * ToBt(hit->contact.normal),
                                                      pose * ToBt(hit->contact.point), hit->fraction);
            result_.addSingleResult(found, true);
        }
        return true;
    }

    const btCapsuleShape& capsule_;
    const btTransform& from_;
    const btTransform& to_;
    btVector3 motion_;
    CapsuleSweepCallback& result_;
};

class DeepestContactCallback final : public btCollisionWorld::ContactResultCallback {
public:
    DeepestContactCallback(const std::vector<Body>& bodies, const btCollisionObject* probe, std::uint32_t layerMask,
                           const btCollisionObject* ignore, const QueryFilter* filter)
        : bodies_(bodies), probe_(probe), layerMask_(layerMask), ignore_(ignore), filter_(filter) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return o != ignore_ && o != probe_ && Accepts(bodies_, o, layerMask_, false, filter_);
    }

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        if (cp.getDistance() < deepest) {
            deepest = cp.getDistance();
            // The normal points from the second object toward the first.
            push = a->getCollisionObject() == probe_ ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
        }
        return 0.0f;
    }

    btScalar deepest = 0.0f;
    btVector3 push{0, 0, 0};

private:
    const std::vector<Body>& bodies_;
    const btCollisionObject* probe_;
    std::uint32_t layerMask_;
    const btCollisionObject* ignore_;
    const QueryFilter* filter_;
};

// Whether any solid candidate's own bounds meet a box: the broadphase's bounds are fattened,
// and without a meeting there can be no contact worth the narrow phase.
class AnyBoundsCallback final : public btBroadphaseAabbCallback {
public:
    AnyBoundsCallback(const std::vector<Body>& bodies, std::uint32_t layerMask, const btCollisionObject* ignore,
                      const QueryFilter* filter, const btVector3& min, const btVector3& max)
        : bodies_(bodies), layerMask_(layerMask), ignore_(ignore), filter_(filter), min_(min), max_(max) {}

    bool process(const btBroadphaseProxy* proxy) override {
        if (found) return false;
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (o == ignore_ || !Accepts(bodies_, o, layerMask_, false, filter_)) return true;
        btVector3 min, max;
        o->getCollisionShape()->getAabb(o->getWorldTransform(), min, max);
        found = TestAabbAgainstAabb2(min, max, min_, max_);
        return !found;
    }

    bool found = false;

private:
    const std::vector<Body>& bodies_;
    std::uint32_t layerMask_;
    const btCollisionObject* ignore_;
    const QueryFilter* filter_;
    btVector3 min_, max_;
};

// Collects the candidates a query with these filters would consider.
class GatherCallback final : public btBroadphaseAabbCallback {
public:
    GatherCallback(const std::vector<Body>& bodies, std::uint32_t layerMask, const btCollisionObject* ignore,
                   const QueryFilter* filter, std::vector<const btDbvtProxy*>& out)
        : bodies_(bodies), layerMask_(layerMask), ignore_(ignore), filter_(filter), out_(out) {}

    bool process(const btBroadphaseProxy* proxy) override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (o != ignore_ && Accepts(bodies_, o, layerMask_, false, filter_))
            out_.push_back(static_cast<const btDbvtProxy*>(proxy));
        return true;
    }

private:
    const std::vector<Body>& bodies_;
    std::uint32_t layerMask_;
    const btCollisionObject* ignore_;
    const QueryFilter* filter_;
    std::vector<const btDbvtProxy*>& out_;
};

class AnyOverlapCallback final : public btCollisionWorld::ContactResultCallback {
public:
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        if (cp.getDistance() <= 0.0f) overlapping = true;
        return 0.0f;
    }
    bool overlapping = false;
};

}  // namespace

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

PhysicsHandle PhysicsWorld::AddStatic(const ColliderDesc& collider) {
    return impl_->Add(collider, Kind::Static, nullptr);
}

PhysicsHandle PhysicsWorld::AddRigidBody(const ColliderDesc& collider, const RigidBodyDesc& body) {
    return impl_->Add(collider, body.isKinematic ? Kind::Kinematic : Kind::Dynamic, &body);
}

PhysicsHandle PhysicsWorld::AddCharacter(const ColliderDesc& collider) {
    return impl_->Add(collider, Kind::Character, nullptr);
}

void PhysicsWorld::Remove(PhysicsHandle handle) {
    if (auto* b = impl_->Find(handle)) impl_->Remove(*b);
}

bool PhysicsWorld::Contains(PhysicsHandle handle) const { return impl_->Find(handle) != nullptr; }

std::size_t PhysicsWorld::ColliderCount() const { return impl_->count; }

void PhysicsWorld::SetPose(PhysicsHandle handle, Vector3 position, Quaternion rotation) {
    auto* b = impl_->Find(handle);
    if (!b) return;
    impl_->nearby.valid = false;
    btTransform pose = Pose(position, rotation);
    btCollisionObject& o = *b->object;
    o.setWorldTransform(pose);
    switch (b->kind) {
        case Kind::Kinematic:
            // The interpolation transform keeps the previous pose: Bullet derives the body's
            // velocity from the difference during the next step.
            break;
        case Kind::Dynamic:
            o.setInterpolationWorldTransform(pose);
            o.activate(true);
            if (b->attached) impl_->world.updateSingleAabb(&o);
            break;
        case Kind::Static:
        case Kind::Character:
            o.setInterpolationWorldTransform(pose);
            if (b->attached) impl_->world.updateSingleAabb(&o);
            break;
    }
}

Vector3 PhysicsWorld::GetPosition(PhysicsHandle handle) const {
    auto* b = impl_->Find(handle);
    return b ? FromBt(b->object->getWorldTransform().getOrigin()) : Vector3{};
}

Quaternion PhysicsWorld::GetRotation(PhysicsHandle handle) const {
    auto* b = impl_->Find(handle);
    return b ? FromBt(b->object->getWorldTransform().getRotation()) : Quaternion::identity();
}

void PhysicsWorld::SetShape(PhysicsHandle handle, const ShapeDesc& shape) {
    auto* b = impl_->Find(handle);
    if (!b || (b->kind != Kind::Static && shape.type == ShapeType::Mesh)) return;
    Geometry g = MakeGeometry(shape);
    if (!g.shape) return;
    impl_->Reattach(*b, [&](Body& body) {
        body.object->setCollisionShape(g.shape.get());
        body.geometry = std::move(g);
    });
}

void PhysicsWorld::SetEnabled(PhysicsHandle handle, bool enabled) {
    auto* b = impl_->Find(handle);
    if (!b || b->enabled == enabled) return;
    b->enabled = enabled;
    if (enabled)
        impl_->Attach(*b);
    else
        impl_->Detach(*b);
}

bool PhysicsWorld::IsEnabled(PhysicsHandle handle) const {
    auto* b = impl_->Find(handle);
    return b && b->enabled;
}

void PhysicsWorld::SetLayer(PhysicsHandle handle, int layer) {
    if (auto* b = impl_->Find(handle)) {
        b->layer = std::clamp(layer, 0, 31);
        impl_->nearby.valid = false;
    }
}

int PhysicsWorld::GetLayer(PhysicsHandle handle) const {
    auto* b = impl_->Find(handle);
    return b ? b->layer : 0;
}

void PhysicsWorld::SetTrigger(PhysicsHandle handle, bool isTrigger) {
    auto* b = impl_->Find(handle);
    if (!b || b->isTrigger == isTrigger) return;
    impl_->Reattach(*b, [&](Body& body) { body.isTrigger = isTrigger; });
}

bool PhysicsWorld::IsTrigger(PhysicsHandle handle) const {
    auto* b = impl_->Find(handle);
    return b && b->isTrigger;
}

void* PhysicsWorld::GetUser(PhysicsHandle handle) const {
    auto* b = impl_->Find(handle);
    return b ? b->user : nullptr;
}

void PhysicsWorld::SetVelocity(PhysicsHandle handle, Vector3 velocity) {
    auto* b = impl_->Find(handle);
    if (!b || b->kind != Kind::Dynamic) return;
    auto* rb = btRigidBody::upcast(b->object.get());
    rb->setLinearVelocity(ToBt(velocity));
    rb->activate(true);
}

Vector3 PhysicsWorld::GetVelocity(PhysicsHandle handle) const {
    auto* b = impl_->Find(handle);
    if (!b) return {};
    auto* rb = btRigidBody::upcast(b->object.get());
    return rb ? FromBt(rb->getLinearVelocity()) : Vector3{};
}

void PhysicsWorld::SetKinematic(PhysicsHandle handle, bool isKinematic) {
    auto* b = impl_->Find(handle);
    if (!b || (b->kind != Kind::Dynamic && b->kind != Kind::Kinematic)) return;
    Kind kind = isKinematic ? Kind::Kinematic : Kind::Dynamic;
    if (b->kind == kind) return;
    impl_->Reattach(*b, [&](Body& body) {
        body.kind = kind;
        // A body leaving kinematic control starts from rest rather than from the velocity
        // Bullet inferred from its last scripted move.
        auto* rb = btRigidBody::upcast(body.object.get());
        rb->setLinearVelocity(btVector3(0, 0, 0));
        rb->setAngularVelocity(btVector3(0, 0, 0));
        rb->setInterpolationWorldTransform(rb->getWorldTransform());
    });
}

void PhysicsWorld::SetUseGravity(PhysicsHandle handle, bool useGravity) {
    auto* b = impl_->Find(handle);
    if (!b || !btRigidBody::upcast(b->object.get()) || b->useGravity == useGravity) return;
    b->useGravity = useGravity;
    impl_->ApplyFlags(*b);
}

void PhysicsWorld::SetMass(PhysicsHandle handle, float mass) {
    auto* b = impl_->Find(handle);
    if (!b || !btRigidBody::upcast(b->object.get())) return;
    b->mass = std::max(mass, MinimumMass);
    impl_->ApplyFlags(*b);
}

bool PhysicsWorld::IsSleeping(PhysicsHandle handle) const {
    auto* b = impl_->Find(handle);
    return b && b->kind == Kind::Dynamic && b->object->getActivationState() == ISLAND_SLEEPING;
}

void PhysicsWorld::SetGravity(Vector3 gravity) {
    impl_->gravity = ToBt(gravity);
    impl_->world.setGravity(impl_->gravity);
    // The world only passes gravity to awake bodies; sleeping ones must not keep the old value.
    for (auto& b : impl_->bodies)
        if (b.alive && b.useGravity)
            if (auto* rb = btRigidBody::upcast(b.object.get())) rb->setGravity(impl_->gravity);
}

Vector3 PhysicsWorld::GetGravity() const { return FromBt(impl_->gravity); }

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
    std::uint32_t* masks = impl_->layers.masks;
    int i = LayerIndex(a), j = LayerIndex(b);
    if (collide) {
        masks[i] |= 1u << j;
        masks[j] |= 1u << i;
    } else {
        masks[i] &= ~(1u << j);
        masks[j] &= ~(1u << i);
    }
}

bool PhysicsWorld::LayersCollide(int a, int b) const { return impl_->layers.Collide(a, b); }

std::uint32_t PhysicsWorld::LayerCollisionMask(int layer) const { return impl_->layers.masks[LayerIndex(layer)]; }

void PhysicsWorld::Step(float dt) {
    if (!(dt > 0.0f)) return;
    impl_->nearby.valid = false;
    impl_->world.stepSimulation(dt, 0);
}

void PhysicsWorld::GatherNearby(Vector3 min, Vector3 max, std::uint32_t layerMask, PhysicsHandle ignore,
                                const QueryFilter* filter) {
    auto& n = impl_->nearby;
    const auto* self = impl_->Find(ignore);
    n.proxies.clear();
    n.min = ToBt(min);
    n.max = ToBt(max);
    n.layerMask = layerMask;
    n.ignore = self ? self->object.get() : nullptr;
    n.filter = filter;
    GatherCallback gather(impl_->bodies, layerMask, n.ignore, filter, n.proxies);
    impl_->broadphase.aabbTest(n.min, n.max, gather);
    n.valid = true;
}

void PhysicsWorld::ForgetNearby() { impl_->nearby.valid = false; }

void PhysicsWorld::Settle() {
    impl_->nearby.valid = false;
    // The dynamic-tree broadphase moves a new proxy into its fixed tree on the second pair update
    // after its creation; two updates now move them all.
    for (int i = 0; i < 2; ++i) impl_->broadphase.calculateOverlappingPairs(&impl_->dispatcher);
    // Inserted one by one, the fixed tree is loose, and every ray and sweep walks it. Rebuilt
    // whole it is tight, and the many steps of incremental tidying that would follow are moot.
    btDbvtBroadphase& broadphase = impl_->broadphase;
    broadphase.m_sets[btDbvtBroadphase::FIXED_SET].optimizeTopDown(SettleLeavesPerBranch);
    broadphase.m_fixedleft = 0;
}

std::optional<RayHit> PhysicsWorld::RayCast(Vector3 origin, Vector3 direction, float maxDistance,
                                            std::uint32_t layerMask, bool includeTriggers, PhysicsHandle ignore,
                                            const QueryFilter* filter) const {
    Vector3 dir = direction.normalized();
    if (dir == Vector3::zero() || !(maxDistance >= 0.0f)) return std::nullopt;
    float range = std::min(maxDistance, MaxQueryDistance);
    btVector3 from = ToBt(origin);
    btVector3 to = ToBt(origin + dir * range);
    const auto* self = impl_->Find(ignore);
    LayerRayCallback cb(from, to, impl_->bodies, layerMask, includeTriggers, self ? self->object.get() : nullptr,
                        filter);
    impl_->world.rayTest(from, to, cb);
    if (!cb.hasHit()) return std::nullopt;
    RayHit hit;
    hit.handle = impl_->HandleOf(cb.m_collisionObject);
    hit.user = impl_->BodyOf(cb.m_collisionObject).user;
    hit.point = FromBt(cb.m_hitPointWorld);
    hit.normal = FromBt(cb.m_hitNormalWorld).normalized();
    hit.distance = cb.m_closestHitFraction * range;
    return hit;
}

std::optional<SweepHit> PhysicsWorld::SweepCapsule(Vector3 from, Vector3 to, float radius, float height,
                                                   std::uint32_t layerMask, PhysicsHandle ignore,
                                                   const QueryFilter* filter) const {
    Vector3 motion = to - from;
    float length = motion.magnitude();
    if (!(length > 1e-6f)) return std::nullopt;
    btCapsuleShape& capsule = impl_->queryCapsule.Shape(radius, height);
    btTransform start(btQuaternion::getIdentity(), ToBt(from));
    btTransform end(btQuaternion::getIdentity(), ToBt(to));
    const auto* self = impl_->Find(ignore);
    CapsuleSweepCallback cb(start.getOrigin(), end.getOrigin(), impl_->bodies, layerMask,
                            self ? self->object.get() : nullptr, filter);
    CapsuleSweepTest sweep(capsule, start, end, cb);
    btVector3 reachMin, reachMax;
    capsule.getAabb(btTransform::getIdentity(), reachMin, reachMax);
    btVector3 lo = start.getOrigin(), hi = start.getOrigin();
    lo.setMin(end.getOrigin());
    hi.setMax(end.getOrigin());
    btVector3 pad(NearbyPad, NearbyPad, NearbyPad);
    if (impl_->nearby.Covers(lo + reachMin - pad, hi + reachMax + pad, layerMask, cb.ignored(), filter))
        sweep.Run(impl_->nearby.proxies);
    else
        sweep.Run(impl_->broadphase);
    if (!cb.hasHit()) return std::nullopt;
    SweepHit hit;
    hit.handle = impl_->HandleOf(cb.m_hitCollisionObject);
    hit.point = FromBt(cb.m_hitPointWorld);
    hit.normal = FromBt(cb.m_hitNormalWorld).normalized();
    hit.distance = cb.m_closestHitFraction * length;
    return hit;
}

Vector3 PhysicsWorld::CapsulePenetration(Vector3 centre, float radius, float height, std::uint32_t layerMask,
                                         PhysicsHandle ignore, float tolerance, const QueryFilter* filter) const {
    const auto* self = impl_->Find(ignore);
    const btCollisionObject* skip = self ? self->object.get() : nullptr;
    // Most moves start clear of everything: the bounds answer that without a contact test.
    btVector3 half(radius, std::max(height * 0.5f, radius), radius);
    btVector3 lo = ToBt(centre) - half, hi = ToBt(centre) + half;
    AnyBoundsCallback near(impl_->bodies, layerMask, skip, filter, lo, hi);
    btVector3 pad(NearbyPad, NearbyPad, NearbyPad);
    if (impl_->nearby.Covers(lo - pad, hi + pad, layerMask, skip, filter)) {
        for (const btDbvtProxy* proxy : impl_->nearby.proxies)
            if (!near.process(proxy)) break;
    } else {
        impl_->broadphase.aabbTest(lo, hi, near);
    }
    if (!near.found) return {};
    btCollisionObject& probe = impl_->queryCapsule.Probe(radius, height, centre);
    DeepestContactCallback cb(impl_->bodies, &probe, layerMask, skip, filter);
    impl_->world.contactTest(&probe, cb);
    if (cb.deepest >= -tolerance) return {};
    return FromBt(cb.push) * -cb.deepest;
}

void PhysicsWorld::ComputeTriggerPairs(std::vector<TriggerPair>& out) const {
    out.clear();
    Impl& impl = *impl_;
    btBroadphasePairArray& pairs = impl.broadphase.getOverlappingPairCache()->getOverlappingPairArray();
    for (int i = 0; i < pairs.size(); ++i) {
        auto* a = static_cast<btCollisionObject*>(pairs[i].m_pProxy0->m_clientObject);
        auto* b = static_cast<btCollisionObject*>(pairs[i].m_pProxy1->m_clientObject);
        const auto& ba = impl.BodyOf(a);
        const auto& bb = impl.BodyOf(b);
        if (ba.isTrigger == bb.isTrigger) continue;
        btCollisionObject* trigger = ba.isTrigger ? a : b;
        btCollisionObject* other = ba.isTrigger ? b : a;
        if (impl.BodyOf(other).kind == Kind::Static) continue;
        if (!impl.layers.Collide(ba.layer, bb.layer)) continue;
        AnyOverlapCallback cb;
        impl.world.contactPairTest(trigger, other, cb);
        if (cb.overlapping) out.push_back({impl.HandleOf(trigger), impl.HandleOf(other)});
    }
    auto key = [](const TriggerPair& p) { return std::pair(p.trigger.value, p.other.value); };
    std::sort(out.begin(), out.end(), [&](const TriggerPair& l, const TriggerPair& r) { return key(l) < key(r); });
}

}  // namespace platform
