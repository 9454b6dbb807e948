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

const Camera::View& Camera::CurrentView() const {
    const Transform& t = transform();
    int w = Screen::width(), h = Screen::height();
    if (view_.version == t.version() && view_.fieldOfView == fieldOfView && view_.width == w && view_.height == h)
        return view_;
    view_.version = t.version();
    view_.fieldOfView = fieldOfView;
    view_.width = w;
    view_.height = h;
    view_.position = t.position();
    view_.inverseRotation = Quaternion::Inverse(t.rotation());
    view_.yScale = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    view_.xScale = view_.yScale * aspect();
    return view_;
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const View& v = CurrentView();
    Vector3 local = v.inverseRotation * (world - v.position);
    float z = local.z;
    if (std::fabs(z) < 1e-6f) z = z < 0 ? -1e-6f : 1e-6f;
    float ndcX = local.x / (z * v.xScale);
    float ndcY = local.y / (z * v.yScale);
    float w = static_cast<float>(v.width), h = static_cast<float>(v.height);
    return {(ndcX * 0.5f + 0.5f) * w, (ndcY * 0.5f + 0.5f) * h, local.z};
}

Ray Camera::ViewportPointToRay(Vector3 viewport) const {
    const Transform& t = transform();
    float tanHalf = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    Vector3 local{(viewport.x * 2.0f - 1.0f) * tanHalf * aspect(), (viewport.y * 2.0f - 1.0f) * tanHalf, 1.0f};
    Quaternion rot = t.rotation();
    Vector3 origin = t.position() + rot * (local * nearClipPlane);
    return {origin, (rot * local).normalized()};
}

Ray Camera::ScreenPointToRay(Vector3 screen) const {
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    return ViewportPointToRay({w > 0 ? screen.x / w : 0.5f, h > 0 ? screen.y / h : 0.5f, 0});
}

void Camera::Reflect(TypeBuilder<Camera>& t) {
    t.Base<Component>()
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane);
}

}  // namespace platform
