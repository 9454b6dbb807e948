/*
 * Keeps a tree of local placements and derives world placements from it on demand. Each setter
 * stores a local value and ends in Touch, which raises the version of the node and its whole
 * subtree; a child's cached world pose is current while its saved version equals that number,
 * otherwise the next read rebuilds it through the parent. World setters convert through the parent
 * first. SetParent changes the links and keeps the scene's root list in step.
 */
#include "platform/core/Transform.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/TypeRegistry.h"

namespace platform {

void Transform::Touch() {
    ++version_;
    QueueChange();
    // Descendants' cached poses depend on this one, so they must go stale too; the cost grows with
    // the subtree.
    for (Transform* c : children_) c->Touch();
}

void Transform::QueueChange() {
    if (changeSlot_ != kNotQueued) return;
    if (Scene* scene = gameObject().scene()) scene->QueueChanged(this);
}

void Transform::setLocalPosition(Vector3 p) {
    localPosition_ = p;
    Touch();
}

void Transform::setLocalRotation(Quaternion q) {
    localRotation_ = q.normalized();
    Touch();
}

void Transform::setLocalScale(Vector3 s) {
    localScale_ = s;
    Touch();
}

void Transform::RefreshWorldPose() const {
    // Needs a parent: position() and rotation() answer for a root before reaching this. Asking the
    // parent for its rotation may refresh the parent's own cache first.
    worldPosition_ = parent_->TransformPoint(localPosition_);
    worldRotation_ = parent_->rotation() * localRotation_;
    poseVersion_ = version_;
}

Vector3 Transform::RefreshedWorldPosition() const {
    RefreshWorldPose();
    return worldPosition_;
}

Quaternion Transform::RefreshedWorldRotation() const {
    RefreshWorldPose();
    return worldRotation_;
}

void Transform::setPosition(Vector3 p) { setLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p); }

void Transform::setRotation(Quaternion q) {
    setLocalRotation(parent_ ? Quaternion::Inverse(parent_->rotation()) * q : q);
}

void Transform::SetPositionAndRotation(Vector3 p, Quaternion q) {
    setPosition(p);
    setRotation(q);
}

Vector3 Transform::lossyScale() const {
    Vector3 s = localScale_;
    for (const Transform* t = parent_; t != nullptr; t = t->parent_) s = Vector3::Scale(s, t->localScale_);
    return s;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    // Scale, rotate, then offset: with scale 2, no rotation and position (5, 0, 0), local (1, 0,
    // 0) becomes (7, 0, 0), which the parent then maps further.
    Vector3 p = localPosition_ + localRotation_ * Vector3::Scale(local, localScale_);
    return parent_ ? parent_->TransformPoint(p) : p;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    // Ancestors are undone first, from the root down, then this node's offset, rotation and scale.
    Vector3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
    Vector3 unrotated = Quaternion::Inverse(localRotation_) * (p - localPosition_);
    // A zero scale flattened this axis and its coordinate is lost, so 0 stands in for infinity or
    // NaN.
    auto safeDiv = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
    return {safeDiv(unrotated.x, localScale_.x), safeDiv(unrotated.y, localScale_.y),
            safeDiv(unrotated.z, localScale_.z)};
}

void Transform::Rotate(Vector3 eulerDegrees) { setLocalRotation(localRotation_ * Quaternion::Euler(eulerDegrees)); }

void Transform::DetachFromParent() {
    if (parent_ == nullptr) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (parent != nullptr && (parent == this || parent->IsChildOf(this))) return;  // would make a cycle
    // Read before the links change; afterwards parent_ would lead up the new chain.
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();
    Scene* scene = gameObject().scene();
    if (scene != nullptr && parent_ == nullptr) scene->RemoveRoot(&gameObject());
    DetachFromParent();
    parent_ = parent;
    if (parent_ != nullptr)
        parent_->children_.push_back(this);
    else if (scene != nullptr)
        scene->AddRoot(&gameObject());
    if (worldPositionStays) {
        // The fields are written directly, so the one Touch below covers them all; until then only
        // the new parent's pose is read.
        localPosition_ = parent_ ? parent_->InverseTransformPoint(worldPos) : worldPos;
        localRotation_ = parent_ ? (Quaternion::Inverse(parent_->rotation()) * worldRot).normalized() : worldRot;
        Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::one();
        auto safeDiv = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
        // Per axis, a world scale of 6 under a parent scale of 2 gives a local 3.
        localScale_ = {safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y), safeDiv(worldScale.z, ps.z)};
    }
    Touch();
    gameObject().RefreshActiveInHierarchy();
    if (scene != nullptr) scene->MarkOrderDirty();
}

Transform* Transform::Find(const std::string& path) const {
    const Transform* current = this;
    size_t start = 0;
    while (current != nullptr && start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const Transform* next = nullptr;
        // The first child with the name wins and there is no backtracking: for "Arm/Hand", a
        // second "Arm" is not tried when the first has no "Hand".
        for (Transform* c : current->children_)
            if (c->gameObject().name == part) {
                next = c;
                break;
            }
        current = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<Transform*>(current == this ? nullptr : current);
}

bool Transform::IsChildOf(const Transform* other) const {
    // Starts at the node itself, so a transform counts as its own child; a null `other` gives
    // false.
    for (const Transform* t = this; t != nullptr; t = t->parent_)
        if (t == other) return true;
    return false;
}

void Transform::Reflect(TypeBuilder<Transform>& t) {
    t.Property("position", [](const Transform& tr) { return tr.position(); })
        .Property("localPosition", [](const Transform& tr) { return tr.localPosition(); })
        .Property("localEulerAngles", [](const Transform& tr) { return tr.localEulerAngles(); })
        .Property("eulerAngles", [](const Transform& tr) { return tr.eulerAngles(); })
        .Property("localScale", [](const Transform& tr) { return tr.localScale(); });
}

}  // namespace platform
