#include "game/player/Viewpoint.h"

#include "platform/core/TypeRegistry.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextElement.h"

namespace Quillmoor {
void Viewpoint::Start() {}
void Viewpoint::Update() {}
platform::Image* Viewpoint::marker() const { return ImageUI.Get(); }
platform::Text* Viewpoint::caption() const { return ImageText.Get(); }
platform::Vector3 Viewpoint::calculateWorldPosition(platform::Vector3 position, const platform::Camera&) const { return position; }
float Viewpoint::FadeAlpha(float alpha, bool, float) { return alpha; }
void Viewpoint::Reflect(platform::TypeBuilder<Viewpoint>&) {}
} // namespace Quillmoor
