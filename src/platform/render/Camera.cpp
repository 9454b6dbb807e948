/*
 * Converts between world space and the screen in both directions, and finds the main camera.
 * Projection reads a cached view that RefreshView rebuilds when the transform, field of view or
 * screen size no longer matches. The ray methods bypass that cache and compute from the current
 * values on each call.
 */
#include "platform/render/Camera.h"

#include <cmath>

#include "platform/core/EngineContext.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/display/Display.h"
#include "platform/math/Mathf.h"

namespace platform {

Camera* Camera::main() {
    EngineContext* engine = EngineContext::TryCurrent();
    if (engine == nullptr) return nullptr;
    for (Component* c : engine->scene().Ordered()) {
        auto* cam = dynamic_cast<Camera*>(c);
        if (cam != nullptr && cam->enabled && !cam->isDestroyed() && cam->gameObject().activeInHierarchy() &&
            cam->gameObject().CompareTag("MainCamera"))
            return cam;
    }
    return nullptr;
}

float Camera::aspect() const {
    float h = static_cast<float>(Screen::height());
    return h > 0 ? static_cast<float>(Screen::width()) / h : 1.0f;
}

Vector3 Camera::RefreshAndProject(Vector3 world) const {
    RefreshView();
    return Project(view_, world);
}

// Must store each value ViewIsCurrent compares; one left out would keep the view stale and force a
// rebuild on every projection.
void Camera::RefreshView() const {
    const Transform& t = transform();
    view_.version = t.version();
    view_.fieldOfView = fieldOfView;
    view_.width = Screen::width();
    view_.height = Screen::height();
    view_.position = t.position();
    Quaternion rotation = t.rotation();
    float yScale = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    float xScale = yScale * aspect();
    view_.halfWidth = static_cast<float>(view_.width) * 0.5f;
    view_.halfHeight = static_cast<float>(view_.height) * 0.5f;
    // Folding the perspective scale into the axes leaves Project a single division by depth. At 90
    // degrees on a 1920x1080 screen, yScale is 1 and xScale about 1.778, so both factors are 540
    // pixels.
    view_.toScreenX = rotation * Vector3::right() * (view_.halfWidth / xScale);
    view_.toScreenY = rotation * Vector3::up() * (view_.halfHeight / yScale);
    view_.toDepth = rotation * Vector3::forward();
}

Ray Camera::ViewportPointToRay(Vector3 viewport) const {
    const Transform& t = transform();
    float tanHalf = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    // Maps 0..1 to -1..1 on a plane at depth 1, so multiplying by nearClipPlane puts the origin on
    // the near plane.
    Vector3 local{(viewport.x * 2.0f - 1.0f) * tanHalf * aspect(), (viewport.y * 2.0f - 1.0f) * tanHalf, 1.0f};
    Quaternion rot = t.rotation();
    Vector3 origin = t.position() + rot * (local * nearClipPlane);
    return {origin, (rot * local).normalized()};
}

Ray Camera::ScreenPointToRay(Vector3 screen) const {
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    // A screen without size yields the central ray instead of dividing by zero.
    return ViewportPointToRay({w > 0 ? screen.x / w : 0.5f, h > 0 ? screen.y / h : 0.5f, 0});
}

void Camera::Reflect(TypeBuilder<Camera>& t) {
    t.Base<Component>()
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane);
}

}  // namespace platform
