/*
 * Reads light types from their exact, case-sensitive names and lists the light's fields for the
 * type registry under fixed string keys.
 */
#include "platform/render/Light.h"

#include "platform/core/TypeRegistry.h"

namespace platform {

// An unknown name returns false and leaves `out` as the caller set it.
bool LightTypeFromName(std::string_view name, LightType& out) {
    if (name == "Point")
        out = LightType::Point;
    else if (name == "Spot")
        out = LightType::Spot;
    else
        return false;
    return true;
}

void Light::Reflect(TypeBuilder<Light>& t) {
    t.Base<Component>()
        .Field("lightType", &Light::lightType)
        .Field("color", &Light::color)
        .Field("intensity", &Light::intensity)
        .Field("range", &Light::range)
        .Field("spotAngle", &Light::spotAngle);
}

}  // namespace platform
