#pragma once
#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

namespace quillmoor_app {

/// Sandbox component: moves its object at a constant velocity and turns it.
class Mover final : public platform::Component {
public:
    platform::Vector3 velocity{1, 0, 0};  ///< metres per second, world space
    float turnSpeed = 0.0f;               ///< degrees per second about the own up axis

    void Update() override;
    static void Reflect(platform::TypeBuilder<Mover>& t);
};

}  // namespace quillmoor_app
