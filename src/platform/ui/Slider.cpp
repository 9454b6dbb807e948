/*
 * Clamps and optionally rounds a slider's new value, and registers its fields and SetValue by
 * name.
 */
#include "platform/ui/Slider.h"

#include <cmath>

#include "platform/core/TypeRegistry.h"

namespace platform {

void Slider::setValue(float v) {
    // The limits may be given in either order.
    float lo = std::fmin(minValue, maxValue), hi = std::fmax(minValue, maxValue);
    // NaN fails both comparisons below and would otherwise be stored.
    if (std::isnan(v)) v = lo;
    v = v < lo ? lo : (v > hi ? hi : v);
    if (wholeNumbers) v = std::nearbyint(v);
    value_ = v;
}

void Slider::Reflect(TypeBuilder<Slider>& t) {
    t.Base<Component>()
        .Field("minValue", &Slider::minValue)
        .Field("maxValue", &Slider::maxValue)
        .Field("wholeNumbers", &Slider::wholeNumbers)
        .Field("value", &Slider::value_)
        .Op("SetValue", &Slider::setValue);
}

}  // namespace platform
