#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

namespace platform {
class Camera;
class GameObject;
class Image;
class Text;
template <class T>
class TypeBuilder;
}  // namespace platform

namespace Quillmoor {

/// An on-screen marker over this object: a clone of a marker image with a caption under the
/// hub's viewpoint parent, placed at the object's screen point and faded by the player's
/// distance. The parent must sit on a HUD whose world units are pixels.
class Viewpoint final : public platform::Component {
public:
    void Start() override;
    void Update() override;

    // Read-only views, for watch paths and tests.
    float distance() const { return Distance; }
    platform::Image* marker() const;
    platform::Text* caption() const;

    static void Reflect(platform::TypeBuilder<Viewpoint>& t);

private:
    /// A point behind the camera (or on its plane) is pulled in front along the view axis, so it
    /// projects on its own side of the screen instead of mirrored into view.
    platform::Vector3 calculateWorldPosition(platform::Vector3 position, const platform::Camera& camera) const;
    static float FadeAlpha(float alpha, bool show, float dt);

    // Viewpoint
    std::string PointText = "Press E";  ///< shown untranslated
    platform::Ref<platform::Image> ImageTemplate;
    float MaxViewRange = 8.0f;      ///< world units, 0.1 to 20: the image shows closer than this
    float MaxTextViewRange = 3.0f;  ///< world units, 0.1 to 20: the caption shows closer than this

    platform::Ref<platform::Camera> cam;
    platform::Ref<platform::GameObject> PlayerController;
    float Distance = 0.0f;
    platform::Ref<platform::Text> ImageText;
    platform::Ref<platform::Image> ImageUI;
};

}  // namespace Quillmoor
