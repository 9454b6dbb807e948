/*
 * Binds the render component classes to the names the type registry knows them by, using the
 * fields each class lists in its Reflect.
 */
#include "platform/render/RenderTypes.h"

#include "platform/core/TypeRegistry.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"

namespace platform {

void RegisterRenderTypes(TypeRegistry& r) {
    r.Register<Camera>("Camera");
    r.Register<MeshRenderer>("MeshRenderer");
    r.Register<Light>("Light");
    r.Register<RenderSettings>("RenderSettings");
}

}  // namespace platform
