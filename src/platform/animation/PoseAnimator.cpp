/*
 * Eases visual offsets for objects whose Animator has poses, without changing their transforms.
 * Update sums the offsets of the poses currently held and moves each object's stored state toward
 * that sum. LocalToWorld then adds the stored state while building matrices, so Update should run
 * before the frame's matrices are requested.
 */
#include "platform/animation/PoseAnimator.h"

#include <algorithm>

#include "platform/animation/Animator.h"
#include "platform/core/Scene.h"
#include "platform/math/Mathf.h"
#include "platform/ui/UiGeometry.h"

namespace platform {

namespace {
constexpr float kAtRest = 1e-5f;         // metres or degrees: closer than this is no offset
constexpr long long kForgetAfter = 120;  // frames without its animator
}  // namespace

std::uint64_t PoseAnimator::Key(const GameObject& object) {
    // Index in the upper half, generation in the lower: an object with the same index but another
    // generation gets its own state.
    return (static_cast<std::uint64_t>(object.handle().index) << 32) | object.handle().generation;
}

void PoseAnimator::Update(Scene& scene, float dt) {
    time_ += std::max(dt, 0.0f);
    ++frame_;
    moved_ = 0;
    // Capped at 1 so that a long frame lands on the target instead of passing it.
    float k = Mathf::Clamp01(kEaseRate * dt);
    for (Component* c : scene.Ordered()) {
        auto* a = dynamic_cast<Animator*>(c);
        if (a == nullptr || a->poses.empty()) continue;
        State& s = states_[Key(a->gameObject())];
        s.seen = frame_;
        // New slots start at -1, meaning not yet seen here and never fired in firedAt.
        s.triggerCounts.resize(a->poses.size(), -1);
        s.firedAt.resize(a->poses.size(), -1.0f);
        Vector3 position, rotation;
        for (size_t i = 0; i < a->poses.size(); ++i) {
            const AnimatorPose& pose = a->poses[i];
            int count = a->TriggerCount(pose.parameter);
            // The count at first sight is the past: only later firings show.
            if (s.triggerCounts[i] >= 0 && count > s.triggerCounts[i]) s.firedAt[i] = time_;
            s.triggerCounts[i] = count;
            // With holdSeconds 0.5, a trigger noticed at time 10 holds the pose through 10.5;
            // firing again restarts that period.
            bool held = a->GetBool(pose.parameter) || (s.firedAt[i] >= 0 && time_ - s.firedAt[i] <= pose.holdSeconds);
            // Several held poses add up. A hidden object contributes none, so its offset eases
            // back to zero.
            if (held && UiGeometry::Visible(*a)) {
                position += pose.positionOffset;
                rotation += pose.rotationOffset;
            }
        }
        // Moves a fraction k of the remaining way: with k = 0.2 and a target of 1, a value at 0
        // goes to 0.2, then 0.36.
        s.position += (position - s.position) * k;
        s.rotation += (rotation - s.rotation) * k;
        // Squared lengths are compared with the squared threshold, which avoids a square root.
        if (s.position.sqrMagnitude() > kAtRest * kAtRest || s.rotation.sqrMagnitude() > kAtRest * kAtRest) ++moved_;
    }
    for (auto it = states_.begin(); it != states_.end();) {
        // State survives 120 frames without being seen and is erased on the 121st, so the map does
        // not keep entries for vanished objects.
        if (frame_ - it->second.seen > kForgetAfter)
            it = states_.erase(it);
        else
            ++it;
    }
}

bool PoseAnimator::Offset(const GameObject& object, Vector3& position, Vector3& rotation) const {
    auto found = states_.find(Key(object));
    if (found == states_.end()) return false;
    position = found->second.position;
    rotation = found->second.rotation;
    return true;
}

Matrix4 PoseAnimator::LocalToWorld(const Transform& t) const {
    Vector3 position = t.localPosition(), offset, turn;
    Quaternion rotation = t.localRotation();
    if (!idle() && Offset(t.gameObject(), offset, turn)) {
        position += offset;
        // Multiplied on the right, so the extra turn is about the object's own axes.
        rotation = rotation * Quaternion::Euler(turn);
    }
    Matrix4 local = Matrix4::TRS(position, rotation, t.localScale());
    // Recurses up to the root, so an offset on a parent also carries its children.
    return t.parent() == nullptr ? local : LocalToWorld(*t.parent()) * local;
}

}  // namespace platform
