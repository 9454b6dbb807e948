#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace quillmoor_app {

/// Sandbox component: a step sequence that switches `target` on and off every `interval`
/// seconds and counts the switches.
class Blinker final : public platform::Component {
public:
    platform::Ref<platform::GameObject> target;
    float interval = 0.5f;  ///< seconds of scaled time
    bool realTime = false;  ///< wait in unscaled time instead
    int blinks = 0;         ///< switches so far

    void Start() override;
    static void Reflect(platform::TypeBuilder<Blinker>& t);

private:
    platform::Routine Blink();
};

}  // namespace quillmoor_app
