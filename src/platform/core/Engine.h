#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioState.h"
#include "platform/core/EngineError.h"
#include "platform/core/ErrorReport.h"
#include "platform/core/Scene.h"
#include "platform/display/DisplayState.h"
#include "platform/input/InputState.h"
#include "platform/time/Scheduler.h"
#include "platform/time/TimeState.h"

namespace platform {

class EngineSystem;

/// Engine-wide settings; defaults match a headless run.
struct EngineSettings {
    float fixedDeltaTime = 0.02f;          ///< seconds per physics step
    float maximumDeltaTime = 1.0f / 3.0f;  ///< cap on one frame's real time, seconds
    int screenWidth = 1920;                ///< pixels
    int screenHeight = 1080;               ///< pixels
    bool headless = true;                  ///< no window: graphics device "None"
};

/// The running engine: owns the scene and the engine-wide services, runs the frame.
///
/// Frame order: advance time; poll input; first-frame callbacks; physics steps (each:
/// FixedUpdate callbacks, simulation, trigger callbacks); Update callbacks; due step sequences and
/// delayed calls; destroy what was marked; a requested scene load.
class Engine {
public:
    explicit Engine(EngineSettings settings = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The engine of this thread; throws EngineError when none is running.
    static Engine& Current() {
        if (current_ == nullptr) ThrowNoEngine();
        return *current_;
    }
    static Engine* TryCurrent() { return current_; }

    Scene& scene() { return *scene_; }
    TimeState& time() { return time_; }
    InputState& input() { return input_; }
    DisplayState& display() { return display_; }
    AudioState& audio() { return audio_; }
    Scheduler& scheduler() { return scheduler_; }
    ErrorReport& errors() { return errors_; }
    const EngineSettings& settings() const { return settings_; }

    /// Replaces the scene at once: the old one is unloaded (OnDestroy), the new one woken.
    /// Engine-wide state (time scale, cursor, screen, quality, volumes) stays.
    void SetScene(std::unique_ptr<Scene> scene);
    /// Asks for the scene at `buildIndex` to be loaded at the end of this frame.
    void RequestSceneLoad(int buildIndex);
    /// Builds a scene for a build index; installed by the scene loader. Throws on bad data.
    std::function<std::unique_ptr<Scene>(int buildIndex)> sceneSource;

    /// Runs one frame of `realDeltaTime` seconds (capped, then scaled).
    void Frame(float realDeltaTime);

    void AddSystem(EngineSystem* system);
    void RemoveSystem(EngineSystem* system);
    template <class T>
    T* FindSystem() const {
        for (EngineSystem* s : systems_)
            if (auto* t = dynamic_cast<T*>(s)) return t;
        return nullptr;
    }
    /// Owns a system for the engine's lifetime.
    EngineSystem* AdoptSystem(std::unique_ptr<EngineSystem> system);

    /// Runs a component callback, reporting engine errors and carrying on.
    template <class F>
    void CallSafely(Component* component, const char* callback, F&& call) {
        try {
            call();
        } catch (const EngineError& e) {
            ReportError(component, callback, e.Kind(), e.what());
        } catch (const std::exception& e) {
            ReportError(component, callback, "Error", e.what());
        }
    }
    void ReportError(Component* component, const std::string& callback, const std::string& kind,
                     const std::string& message);

    /// Called after the frame's callbacks, before destruction: used by `run` to print watches.
    std::function<void()> onFrameCallbacksDone;

private:
    [[noreturn]] static void ThrowNoEngine();
    void AdvanceTime(float realDeltaTime);
    void RunStarts();
    void RunPhysics();
    void RunUpdates();
    void LoadPendingScene();
    const std::vector<Component*>& Snapshot(const std::vector<Component*>& source);

    static Engine* current_;
    Engine* previous_ = nullptr;
    EngineSettings settings_;
    TimeState time_;
    InputState input_;
    DisplayState display_;
    AudioState audio_;
    Scheduler scheduler_;
    ErrorReport errors_;
    std::unique_ptr<Scene> scene_;
    std::vector<EngineSystem*> systems_;
    std::vector<std::unique_ptr<EngineSystem>> ownedSystems_;
    std::vector<Component*> dispatch_;
    int pendingLoad_ = -1;
    bool hasPendingLoad_ = false;
};

}  // namespace platform
