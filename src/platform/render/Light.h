#pragma once
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/math/Color.h"

namespace platform {

enum class LightType { Point, Spot };
bool LightTypeFromName(std::string_view name, LightType& out);

template <class E>
struct EnumNames;
template <>
struct EnumNames<LightType> {
    static bool FromName(const std::string& name, LightType& out) { return LightTypeFromName(name, out); }
};

/// A point light, or a spot light shining along its object's forward axis. The window lights
/// each pixel with the few lights that reach nearest the camera; headless it is plain state.
class Light final : public Component {
public:
    LightType lightType = LightType::Point;  ///< not "type": scene files name the component with that key
    Color color = Color::white();
    float intensity = 1.0f;   ///< multiplies the colour; 0 switches the light off
    float range = 10.0f;      ///< metres; no light reaches past it
    float spotAngle = 30.0f;  ///< degrees, the full cone angle of a spot light

    static void Reflect(TypeBuilder<Light>& t);
};

}  // namespace platform
