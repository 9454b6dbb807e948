#include "platform/time/Time.h"

#include "platform/core/Engine.h"

namespace platform {

float Time::deltaTime() { return Engine::Current().time().deltaTime; }
float Time::unscaledDeltaTime() { return Engine::Current().time().unscaledDeltaTime; }
float Time::fixedDeltaTime() { return Engine::Current().time().fixedDeltaTime; }
float Time::time() { return static_cast<float>(Engine::Current().time().time); }
float Time::unscaledTime() { return static_cast<float>(Engine::Current().time().unscaledTime); }
float Time::realtimeSinceStartup() { return static_cast<float>(Engine::Current().time().realtimeSinceStartup); }
float Time::timeScale() { return Engine::Current().time().timeScale; }
void Time::setTimeScale(float scale) { Engine::Current().time().timeScale = scale < 0.0f ? 0.0f : scale; }
long long Time::frameCount() { return Engine::Current().time().frameCount; }

}  // namespace platform
