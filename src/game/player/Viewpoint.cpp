/*
 * Start clones a marker for this object and writes its caption once; Update then moves the marker
 * to the object's screen point and fades image and caption separately. Position depends on the
 * camera, while visibility depends on the distance to the player object. Update dereferences the
 * camera, player and clone references without checks, so Start must have filled them first.
 */
#include "game/player/Viewpoint.h"

#include "game/manager/Manager.h"
#include "game/player/PlayerController.h"
#include "platform/core/TypeRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/math/Mathf.h"
#include "platform/render/Camera.h"
#include "platform/time/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextElement.h"

namespace Quillmoor {

namespace {
constexpr float kFadeRate = 10.0f;         // per second
// A point 5 units behind the camera has depth -5; subtracting -5 * 1.01 leaves it 0.05 units in
// front.
constexpr float kBehindPull = 1.01f;       // leaves 1% of the distance to the camera plane, in front
constexpr float kMinDirection = 0.00001f;  // world units
}  // namespace

void Viewpoint::Start() {
    cam = platform::Camera::main();
    Manager& hub = Singleton<Manager>::Instance();
    PlayerController = &hub.player->gameObject();
    // Each viewpoint gets its own clone, so its caption and alpha changes stay off the template.
    platform::GameObject* clone = gameObject().scene()->Instantiate(ImageTemplate->gameObject(), &*hub.viewpointParent);
    ImageUI = clone->GetComponent<platform::Image>();
    ImageText = clone->GetComponentInChildren<platform::Text>(false);
    ImageText->text = PointText;
}

void Viewpoint::Update() {
    platform::Camera& camera = *cam;
    platform::Vector3 here = transform().position();
    ImageUI->transform().setPosition(camera.WorldToScreenPoint(calculateWorldPosition(here, camera)));
    Distance = (PlayerController->transform().position() - here).magnitude();
    float dt = platform::Time::deltaTime();
    platform::Text& text = *ImageText;
    // The comparison is strict: at exactly MaxTextViewRange the caption fades out.
    text.color.a = FadeAlpha(text.color.a, Distance < MaxTextViewRange, dt);
    platform::Image& image = *ImageUI;
    image.color.a = FadeAlpha(image.color.a, Distance < MaxViewRange, dt);
}

// Covers a share of the remaining gap each frame: at 0.02 s the share is 0.2, so alpha goes 0,
// 0.2, 0.36. The clamp makes frames of 0.1 s or longer land on the target instead of overshooting.
float Viewpoint::FadeAlpha(float alpha, bool show, float dt) {
    float target = show ? 1.0f : 0.0f;
    return alpha + (target - alpha) * platform::Mathf::Clamp01(kFadeRate * dt);
}

platform::Vector3 Viewpoint::calculateWorldPosition(platform::Vector3 position, const platform::Camera& camera) const {
    platform::Vector3 f = camera.transform().forward();
    platform::Vector3 origin = camera.transform().position();
    platform::Vector3 v = position - origin;
    float length = v.magnitude();
    // Avoids dividing by a near-zero length when the object sits at the camera.
    platform::Vector3 n = length > kMinDirection ? v / length : platform::Vector3::zero();
    if (platform::Vector3::Dot(f, n) > 0.0f) return position;
    return origin + v - f * (platform::Vector3::Dot(f, v) * kBehindPull);
}

platform::Image* Viewpoint::marker() const { return ImageUI.Get(); }
platform::Text* Viewpoint::caption() const { return ImageText.Get(); }

void Viewpoint::Reflect(platform::TypeBuilder<Viewpoint>& t) {
    t.Base<platform::Component>()
        .Field("PointText", &Viewpoint::PointText)
        .Field("ImageTemplate", &Viewpoint::ImageTemplate)
        .Field("MaxViewRange", &Viewpoint::MaxViewRange)
        .Field("MaxTextViewRange", &Viewpoint::MaxTextViewRange)
        .Property("Distance", [](const Viewpoint& v) { return v.distance(); });
}

}  // namespace Quillmoor
