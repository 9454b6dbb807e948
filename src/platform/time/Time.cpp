/*
 * Answers clock queries from the TimeState of the current EngineContext. Nothing is cached here,
 * so a scale written by the setter is what the next timeScale read returns.
 */
#include "platform/time/Time.h"

#include "platform/core/EngineContext.h"
#include "platform/time/TimeState.h"

namespace platform {

float Time::unscaledDeltaTime() { return EngineContext::Current().State<TimeState>().unscaledDeltaTime; }
float Time::fixedDeltaTime() { return EngineContext::Current().State<TimeState>().fixedDeltaTime; }
// The total is kept as a double and narrowed only on return; from 131072 seconds on, neighbouring
// floats are 1/64 s apart.
float Time::time() { return static_cast<float>(EngineContext::Current().State<TimeState>().time); }
float Time::unscaledTime() { return static_cast<float>(EngineContext::Current().State<TimeState>().unscaledTime); }
float Time::realtimeSinceStartup() {
    return static_cast<float>(EngineContext::Current().State<TimeState>().realtimeSinceStartup);
}
float Time::timeScale() { return EngineContext::Current().State<TimeState>().timeScale; }
void Time::setTimeScale(float scale) {
    EngineContext::Current().State<TimeState>().timeScale = scale < 0.0f ? 0.0f : scale;
}
long long Time::frameCount() { return EngineContext::Current().State<TimeState>().frameCount; }

}  // namespace platform
