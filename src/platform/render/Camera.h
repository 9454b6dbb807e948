#pragma once
#include "platform/core/Component.h"
#include "platform/math/Ray.h"
#include "platform/math/Vector3.h"

namespace platform {

/// A perspective camera looking along its object's forward axis.
class Camera final : public Component {
public:
    float fieldOfView = 60.0f;     ///< vertical, degrees
    float nearClipPlane = 0.3f;    ///< metres
    float farClipPlane = 1000.0f;  ///< metres

    /// The first enabled camera on an active object tagged "MainCamera", or nullptr.
    static Camera* main();

    /// Pixels on the screen (origin bottom-left); z is the depth along the view in metres
    /// (negative behind the camera).
    Vector3 WorldToScreenPoint(Vector3 world) const;
    /// The ray from the near plane through a viewport point ((0,0) bottom-left, (1,1) top-right).
    Ray ViewportPointToRay(Vector3 viewport) const;
    Ray ScreenPointToRay(Vector3 screen) const;
    /// Width over height of the screen.
    float aspect() const;

    static void Reflect(TypeBuilder<Camera>& t);
};

}  // namespace platform
