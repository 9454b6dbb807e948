#include "platform/physics/CharacterMotor.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "platform/math/Mathf.h"

namespace platform {

namespace {

// Sweeps are stopped this far short of what they hit (measured along the hit normal), more
// than the sweep's own tolerance, so the next sweep does not start touching.
constexpr float ContactGap = 0.002f;
// How far below the capsule ground still counts when the motion went down.
constexpr float GroundProbe = 0.01f;
constexpr float MinMove = 1e-5f;
// Short ray used to tell a convex edge (nothing just inside the contact) from a real slope.
constexpr float EdgeNudge = 0.02f;
constexpr float EdgeProbeHalf = 0.05f;
constexpr int DepenetrationIterations = 4;
// Forward progress (metres) a raised pass must gain over the flat one to be worth a step.
constexpr float StepSlack = 1e-4f;
// Beyond the motion and two steps, room for the small gaps and probes a move adds (metres).
constexpr float NearbySlack = 0.1f;

enum class Surface { None, Walkable, Steep };

}  // namespace

struct CharacterMotor::Pass {
    const PhysicsWorld* world;
    PhysicsHandle self;
    const QueryFilter* filter;
    std::uint32_t mask;
    float radius;      // inflated by the skin
    float height;      // inflated by the skin
    float minGroundY;  // cosine of the slope limit: the least normal.y of walkable ground
    float stepOffset;
    float footStart = 0.0f;  // lowest point of the inflated capsule when the move began
    CollisionFlags flags = CollisionFlags::None;
    float groundY = 0.0f;  // height of the ground contact, when Below is set
    // Height above footStart of the lowest contact that blocked a slide: a step can only help
    // against what is blocked no higher than a step.
    float lowestBlock = std::numeric_limits<float>::infinity();

    bool Walkable(Vector3 n) const { return n.y >= minGroundY - 1e-4f; }

    // Moves `c` by `delta` up to the first hit; returns the hit if any.
    std::optional<SweepHit> Advance(Vector3& c, Vector3 delta) const {
        float length = delta.magnitude();
        if (length < MinMove) return std::nullopt;
        auto hit = world->SweepCapsule(c, c + delta, radius, height, mask, self, filter);
        if (!hit) {
            c += delta;
            return std::nullopt;
        }
        float travel = std::clamp(hit->distance, 0.0f, length);
        Vector3 dir = delta / length;
        float facing = -Vector3::Dot(hit->normal, dir);
        if (facing > 0.3f) {
            // Back off along the motion: backing off along a sloped normal would creep sideways.
            travel = std::max(0.0f, travel - ContactGap / facing);
            c += dir * travel;
        } else {
            // Grazing: backing off along the motion would not clear the surface.
            c += dir * travel + hit->normal * ContactGap;
        }
        hit->distance = travel;  // what was really covered, so slides keep the rest of the motion
        return hit;
    }

    Surface ProbeSurface(Vector3 point, Vector3 c) const {
        Vector3 toAxis{c.x - point.x, 0.0f, c.z - point.z};
        Vector3 origin = point + toAxis.normalized() * EdgeNudge + Vector3::up() * EdgeProbeHalf;
        auto hit = world->RayCast(origin, Vector3::down(), 2.0f * EdgeProbeHalf, mask, false, self, filter);
        if (!hit) return Surface::None;
        return Walkable(hit->normal) ? Surface::Walkable : Surface::Steep;
    }

    // Ground is walkable, or the rim of a ledge low enough to have been stepped onto.
    bool IsGround(const SweepHit& hit, Vector3 c) const {
        if (Walkable(hit.normal)) return true;
        Surface s = ProbeSurface(hit.point, c);
        if (s == Surface::Walkable) return true;
        return s == Surface::None && hit.point.y - footStart <= stepOffset + ContactGap;
    }

    // Whether the capsule's axis would pass through a solid on the way from `from` to `to`.
    bool Crosses(Vector3 from, Vector3 to) const {
        Vector3 path = to - from;
        float length = path.magnitude();
        if (length < MinMove) return false;
        return world->RayCast(from, path / length, length, mask, false, self, filter).has_value();
    }

    // Pushes out of what the capsule overlaps; returns whether it moved.
    bool Depenetrate(Vector3& c, float tolerance) const {
        bool moved = false;
        for (int i = 0; i < DepenetrationIterations; ++i) {
            Vector3 push = world->CapsulePenetration(c, radius, height, mask, self, tolerance, filter);
            if (push == Vector3::zero()) break;
            Vector3 out = push + push.normalized() * ContactGap;
            // Deeper than half a thin wall, the nearest way out is through it: refuse that push.
            if (Crosses(c, c + out)) break;
            // Swept, so a push out of one solid stops at the next (a wedge between two).
            Advance(c, out);
            moved = true;
        }
        return moved;
    }

    // Returns how far the capsule actually rose.
    float Lift(Vector3& c, float distance, float ownMotion) {
        float before = c.y;
        auto hit = Advance(c, Vector3::up() * distance);
        float lifted = c.y - before;
        if (hit && ownMotion > 0.0f && lifted < ownMotion) flags |= CollisionFlags::Above;
        return std::max(lifted, 0.0f);
    }

    void Slide(Vector3& c, Vector3 motion) {
        Vector3 remaining = motion;
        std::optional<Vector3> lastPlane;
        for (int i = 0; i < MaxSlideIterations && remaining.magnitude() >= MinMove; ++i) {
            float length = remaining.magnitude();
            auto hit = Advance(c, remaining);
            if (!hit) return;
            Vector3 n = hit->normal;
            bool climbable = Walkable(n) && ProbeSurface(hit->point, c) == Surface::Walkable;
            if (!climbable) {
                flags |= n.y < -0.5f ? CollisionFlags::Above : CollisionFlags::Sides;
                lowestBlock = std::min(lowestBlock, hit->point.y - footStart);
                // Too steep to climb: slide as if it were a vertical wall.
                n = Vector3{n.x, 0.0f, n.z}.normalized();
                if (n == Vector3::zero()) return;
            }
            Vector3 left = remaining * (1.0f - hit->distance / length);
            Vector3 rest = Vector3::ProjectOnPlane(left, n);
            if (climbable && n.y > 0.05f) {
                // Up walkable ground the walk keeps its ground speed: only the rise is added.
                Vector3 flat{left.x, 0.0f, left.z};
                rest = flat + Vector3::up() * (-(n.x * flat.x + n.z * flat.z) / n.y);
            }
            if (lastPlane && Vector3::Dot(rest, *lastPlane) < 0.0f) {
                // Wedged between two surfaces: only the crease between them is free.
                Vector3 crease = Vector3::Cross(*lastPlane, n).normalized();
                rest = crease * Vector3::Dot(rest, crease);
            }
            if (Vector3::Dot(rest, motion) <= 0.0f) return;
            lastPlane = n;
            remaining = rest;
        }
    }

    void Drop(Vector3& c, float distance, bool probe) {
        Vector3 remaining = Vector3::down() * distance;
        float extra = probe ? GroundProbe : 0.0f;
        for (int i = 0; i < MaxSlideIterations; ++i) {
            float length = remaining.magnitude();
            if (length + extra < MinMove) return;
            Vector3 dir = length > 0.0f ? remaining / length : Vector3::down();
            Vector3 before = c;
            auto hit = Advance(c, dir * (length + extra));
            if (!hit) {
                // Advance moved the whole probe; the probe itself is not motion.
                c = before + remaining;
                return;
            }
            if (IsGround(*hit, c)) {
                flags |= CollisionFlags::Below;
                groundY = hit->point.y;
                return;
            }
            // Too steep to stand on: what is left of the fall slides down along it.
            flags |= CollisionFlags::Sides;
            float travelled = std::min(hit->distance, length);
            if (hit->distance > length) {
                c = before + remaining + hit->normal * ContactGap;
                return;
            }
            Vector3 rest = Vector3::ProjectOnPlane(dir * (length - travelled), hit->normal);
            if (rest.y >= 0.0f) return;
            remaining = rest;
            extra = 0.0f;
        }
    }

    void Run(Vector3& c, Vector3 horizontal, float up, float down, float step) {
        float lifted = Lift(c, up + step, up);
        float stepLifted = std::max(0.0f, lifted - up);
        Slide(c, horizontal);
        Drop(c, down + stepLifted, down > 0.0f || step > 0.0f);
    }
};

MoveResult CharacterMotor::Move(Vector3 position, Vector3 motion, const CharacterShape& shape,
                                std::uint32_t layerMask) {
    float skin = std::max(shape.skinWidth, 0.0f);
    float radius = std::max(shape.radius, 0.0f) + skin;
    float height = std::max(shape.height + 2.0f * skin, 2.0f * radius);
    float slope = Mathf::Clamp(shape.slopeLimit, 0.0f, 90.0f);
    Pass base{world_,
              self_,
              filter_,
              layerMask,
              radius,
              height,
              std::cos(slope * Mathf::Deg2Rad),
              std::max(shape.stepOffset, 0.0f)};

    Vector3 c = position + shape.center;
    // Every query of the move stays near the capsule: its candidates are gathered once.
    float reach = motion.magnitude() + 2.0f * base.stepOffset + NearbySlack;
    Vector3 extent{radius + reach, height * 0.5f + reach, radius + reach};
    world_->GatherNearby(c - extent, c + extent, layerMask, self_, filter_);
    bool pushed = base.Depenetrate(c, skin * 0.5f);
    base.footStart = c.y - height * 0.5f;

    Vector3 horizontal{motion.x, 0.0f, motion.z};
    float up = std::max(motion.y, 0.0f);
    float down = std::max(-motion.y, 0.0f);

    // The flat pass first: most moves are not blocked, and a blocked raised pass (a lintel or
    // beam just above the head) must never cost the forward motion the flat pass could make.
    Pass pass = base;
    Vector3 end = c;
    pass.Run(end, horizontal, up, down, 0.0f);
    float wanted = horizontal.magnitude();
    if (grounded_ && base.stepOffset > 0.0f && wanted >= MinMove) {
        Vector3 along = horizontal / wanted;
        float flatProgress = Vector3::Dot(end - c, along);
        if (flatProgress < wanted - StepSlack && pass.lowestBlock <= base.stepOffset + ContactGap) {
            Pass step = base;
            Vector3 stepEnd = c;
            step.Run(stepEnd, horizontal, up, down, base.stepOffset);
            // A step is kept only if it lands on ground or did not raise us (else the lift would
            // let the character creep up walls and steep slopes), and only if it got farther.
            bool landed = HasFlag(step.flags, CollisionFlags::Below) || stepEnd.y <= c.y + up + ContactGap;
            // Measured from the ground stood on, not from the capsule: perched on an edge with its
            // rounded bottom, the character would otherwise creep up ledges taller than a step.
            float from = groundKnown_ ? groundY_ : base.footStart;
            if (HasFlag(step.flags, CollisionFlags::Below) && step.groundY - from > base.stepOffset + ContactGap)
                landed = false;
            if (landed && Vector3::Dot(stepEnd - c, along) > flatProgress + StepSlack) {
                pass = step;
                end = stepEnd;
            }
        }
    }

    // The last guard: sweeps that start touching can miss, and nothing may ever take the
    // character through a wall. Only moves that met something can have gone wrong.
    if ((pushed || HasFlag(pass.flags, CollisionFlags::Sides)) && base.Crosses(c, end)) end = c;

    world_->ForgetNearby();
    grounded_ = HasFlag(pass.flags, CollisionFlags::Below);
    groundKnown_ = grounded_;
    if (grounded_) groundY_ = pass.groundY;
    return {end - shape.center, pass.flags, grounded_, groundY_};
}

}  // namespace platform
