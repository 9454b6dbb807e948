#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace platform {

/// Placement of a GameObject relative to its parent. Every object has exactly one.
class Transform final : public Component {
public:
    Vector3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vector3 p);
    Quaternion localRotation() const { return localRotation_; }
    void setLocalRotation(Quaternion q);
    /// Degrees, each in [0, 360).
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void setLocalEulerAngles(Vector3 degrees) { setLocalRotation(Quaternion::Euler(degrees)); }
    Vector3 localScale() const { return localScale_; }
    void setLocalScale(Vector3 s);

    Vector3 position() const {
        if (parent_ == nullptr) return localPosition_;
        return poseVersion_ == version_ ? worldPosition_ : RefreshedWorldPosition();
    }
    void setPosition(Vector3 p);
    Quaternion rotation() const {
        if (parent_ == nullptr) return localRotation_;
        return poseVersion_ == version_ ? worldRotation_ : RefreshedWorldRotation();
    }
    void setRotation(Quaternion q);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(Vector3 degrees) { setRotation(Quaternion::Euler(degrees)); }
    /// Product of the scales up the chain (rotation ignored).
    Vector3 lossyScale() const;
    /// Sets world position and rotation together.
    void SetPositionAndRotation(Vector3 p, Quaternion q);

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    /// Rotation only.
    Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }
    Vector3 InverseTransformDirection(Vector3 world) const { return Quaternion::Inverse(rotation()) * world; }
    /// Turns by Euler angles (degrees) about the own axes.
    void Rotate(Vector3 eulerDegrees);
    void Translate(Vector3 worldDelta) { setPosition(position() + worldDelta); }

    Transform* parent() const { return parent_; }
    /// Re-parents; `worldPositionStays` keeps the world placement, else the local one.
    /// Passing nullptr makes it a root.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    const std::vector<Transform*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const { return children_.at(static_cast<size_t>(index)); }
    /// A child by name, or a path of names joined with '/'.
    Transform* Find(const std::string& path) const;
    bool IsChildOf(const Transform* other) const;

    /// Grows whenever this placement or a parent's changes: lets physics re-pose statics lazily.
    uint64_t version() const { return version_; }

    static void Reflect(TypeBuilder<Transform>& t);

private:
    friend class Scene;
    friend class GameObject;
    void Touch();
    /// Recomputes the world pose of a child from its parent chain.
    void RefreshWorldPose() const;
    // Out of line, so reading a current pose saves nothing around a call.
    Vector3 RefreshedWorldPosition() const;
    Quaternion RefreshedWorldRotation() const;
    /// Joins the scene's change list (once until taken) when the scene tracks changes.
    void QueueChange();
    void DetachFromParent();

    static constexpr uint32_t kNotQueued = ~0u;

    // What reading a position touches comes first, together: the frame reads many of them.
    Transform* parent_ = nullptr;
    Vector3 localPosition_;
    uint64_t version_ = 1;
    // World pose of a child as of poseVersion_: read far more often than moved, and every
    // change up the chain bumps version_.
    mutable uint64_t poseVersion_ = 0;
    mutable Vector3 worldPosition_;
    Quaternion localRotation_;
    mutable Quaternion worldRotation_;
    Vector3 localScale_ = Vector3::one();
    uint32_t changeSlot_ = kNotQueued;  ///< index in the scene's change list
    std::vector<Transform*> children_;
};

}  // namespace platform
