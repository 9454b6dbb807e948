#pragma once
#include "platform/core/Component.h"

namespace platform {

/// A slider whose value stays within [minValue, maxValue], optionally whole numbers.
class Slider final : public Component {
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;

    float value() const { return value_; }
    /// Clamps (and rounds when wholeNumbers) before storing.
    void setValue(float v);

    static void Reflect(TypeBuilder<Slider>& t);

private:
    float value_ = 0.0f;
};

}  // namespace platform
