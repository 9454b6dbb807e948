#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/math/Matrix4.h"
#include "platform/math/Vector3.h"

namespace platform {

class Animator;
class GameObject;
class Scene;
class Transform;

/// Shows the poses of the scene's animators: while a pose's parameter is true, or for
/// `holdSeconds` after its trigger fired, the animator's object is drawn moved toward the pose's
/// offsets (several poses add up), easing in and out. Only the picture moves: transforms, and
/// so the game, never see it, and triggers are left for the game to read.
class PoseAnimator {
public:
    static constexpr float kEaseRate = 12.0f;  ///< per second, toward the target offsets

    /// Advances by `deltaTime` seconds of game time.
    void Update(Scene& scene, float deltaTime);
    /// True when no object is drawn away from its transform.
    bool idle() const { return moved_ == 0; }
    /// Where the object is drawn relative to its transform: metres and degrees, local.
    bool Offset(const GameObject& object, Vector3& position, Vector3& rotation) const;
    /// The transform's local-to-world matrix with every pose along its parent chain.
    Matrix4 LocalToWorld(const Transform& transform) const;

private:
    struct State {
        Vector3 position, rotation;
        std::vector<int> triggerCounts;  // per pose, as last seen
        std::vector<float> firedAt;      // per pose, game seconds; negative: never
        long long seen = 0;
    };
    static std::uint64_t Key(const GameObject& object);
    std::unordered_map<std::uint64_t, State> states_;
    float time_ = 0.0f;
    long long frame_ = 0;
    int moved_ = 0;
};

}  // namespace platform
