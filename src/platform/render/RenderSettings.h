#pragma once
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/math/Color.h"

namespace platform {

enum class FogMode { Linear, Exponential, ExponentialSquared };
bool FogModeFromName(std::string_view name, FogMode& out);

template <class E>
struct EnumNames;
template <>
struct EnumNames<FogMode> {
    static bool FromName(const std::string& name, FogMode& out) { return FogModeFromName(name, out); }
};

/// A scene's ambient light, fog and clear colour; the first active one in the scene applies.
class RenderSettings final : public Component {
public:
    Color ambientLight{0.2f, 0.2f, 0.2f, 1.0f};  ///< lights every lit surface evenly
    Color backgroundColor = Color::black();      ///< behind everything; fog colour when fog is on
    bool fog = false;
    FogMode fogMode = FogMode::ExponentialSquared;
    Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    float fogDensity = 0.01f;       ///< per metre, for the exponential modes
    float fogStartDistance = 0.0f;  ///< metres from the camera, linear mode
    float fogEndDistance = 300.0f;  ///< metres from the camera, linear mode: fully fogged

    /// The first active and enabled RenderSettings of the running scene, or nullptr.
    static RenderSettings* Current();
    /// How much of a surface's own colour is left at `distance` metres (1 near, 0 fully fogged).
    float FogFactor(float distance) const;

    static void Reflect(TypeBuilder<RenderSettings>& t);
};

}  // namespace platform
