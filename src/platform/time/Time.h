#pragma once
#include "platform/core/EngineContext.h"
#include "platform/time/TimeState.h"

namespace platform {

/// The engine clock as game code sees it.
struct Time {
    /// Scaled seconds of this frame; inside a physics step, the step length.
    /// Inline: many components read it every frame.
    static float deltaTime() { return EngineContext::Current().State<TimeState>().deltaTime; }
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static float time();
    static float unscaledTime();
    static float realtimeSinceStartup();
    static float timeScale();
    /// 0 stops scaled time, physics steps and scaled waits; negative values are taken as 0.
    static void setTimeScale(float scale);
    static long long frameCount();
};

}  // namespace platform
