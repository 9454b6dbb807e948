#pragma once

namespace platform {

/// Engine clock state for one frame. Read through `Time`.
struct TimeState {
    double time = 0.0;                     ///< scaled seconds since the scene started
    double unscaledTime = 0.0;             ///< seconds, unscaled
    double realtimeSinceStartup = 0.0;     ///< seconds since the engine started, uncapped
    double fixedTime = 0.0;                ///< scaled seconds covered by physics steps
    float deltaTime = 0.0f;                ///< scaled frame time (the step length inside a physics step)
    float unscaledDeltaTime = 0.0f;        ///< seconds, capped at maximumDeltaTime
    float frameDeltaTime = 0.0f;           ///< scaled frame time outside physics steps
    float timeScale = 1.0f;                ///< 0 stops scaled time
    float fixedDeltaTime = 0.02f;          ///< seconds per physics step
    float maximumDeltaTime = 1.0f / 3.0f;  ///< cap on one frame's real time, seconds
    long long frameCount = 0;              ///< frames begun
    bool inFixedStep = false;
};

}  // namespace platform
