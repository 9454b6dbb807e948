/*
 * Finds the render settings in force and turns a distance from the camera into a fog factor. The
 * lookup walks the scene's components on each call and stores nothing, so a change in which object
 * is active shows at the next lookup.
 */
#include "platform/render/RenderSettings.h"

#include <algorithm>
#include <cmath>

#include "platform/core/EngineContext.h"
#include "platform/core/TypeRegistry.h"

namespace platform {

// Names must match exactly; on failure `out` is left alone.
bool FogModeFromName(std::string_view name, FogMode& out) {
    if (name == "Linear")
        out = FogMode::Linear;
    else if (name == "Exponential")
        out = FogMode::Exponential;
    else if (name == "ExponentialSquared")
        out = FogMode::ExponentialSquared;
    else
        return false;
    return true;
}

RenderSettings* RenderSettings::Current() {
    EngineContext* engine = EngineContext::TryCurrent();
    // With no current engine there is no scene to search, so callers must handle nullptr.
    if (engine == nullptr) return nullptr;
    for (Component* c : engine->scene().Ordered()) {
        auto* settings = dynamic_cast<RenderSettings*>(c);
        if (settings != nullptr && settings->enabled && !settings->isDestroyed() &&
            settings->gameObject().activeInHierarchy())
            return settings;
    }
    return nullptr;
}

float RenderSettings::FogFactor(float distance) const {
    if (!fog) return 1.0f;
    float d = std::max(distance, 0.0f);
    float f = 1.0f;
    switch (fogMode) {
        case FogMode::Linear: {
            // With start 0 and end 300, a surface at 75 m keeps (300 - 75) / 300 = 0.75 of its
            // colour.
            float span = fogEndDistance - fogStartDistance;
            // A zero or inverted span fogs everything past the start outright instead of dividing by zero.
            f = span > 0.0f ? (fogEndDistance - d) / span : (d < fogStartDistance ? 1.0f : 0.0f);
            break;
        }
        case FogMode::Exponential:
            f = std::exp(-fogDensity * d);
            break;
        case FogMode::ExponentialSquared:
            // Squaring keeps near surfaces clearer: at density 0.01, 50 m leaves exp(-0.25), about
            // 0.78, where the plain exponential leaves 0.61.
            f = std::exp(-(fogDensity * d) * (fogDensity * d));
            break;
    }
    // Linear fog leaves the range on both sides: above 1 before the start and below 0 past the
    // end.
    return std::clamp(f, 0.0f, 1.0f);
}

void RenderSettings::Reflect(TypeBuilder<RenderSettings>& t) {
    t.Base<Component>()
        .Field("ambientLight", &RenderSettings::ambientLight)
        .Field("backgroundColor", &RenderSettings::backgroundColor)
        .Field("fog", &RenderSettings::fog)
        .Field("fogMode", &RenderSettings::fogMode)
        .Field("fogColor", &RenderSettings::fogColor)
        .Field("fogDensity", &RenderSettings::fogDensity)
        .Field("fogStartDistance", &RenderSettings::fogStartDistance)
        .Field("fogEndDistance", &RenderSettings::fogEndDistance);
}

}  // namespace platform
