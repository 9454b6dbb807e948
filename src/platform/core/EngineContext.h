#pragma once
#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/core/EngineError.h"
#include "platform/core/ErrorReport.h"
#include "platform/core/Scene.h"

namespace platform {

class Component;
class EngineSystem;
class Routine;

/// Engine-wide settings; defaults match a headless run.
struct EngineSettings {
    float fixedDeltaTime = 0.02f;          ///< seconds per physics step
    float maximumDeltaTime = 1.0f / 3.0f;  ///< cap on one frame's real time, seconds
    int screenWidth = 1920;                ///< pixels
    int screenHeight = 1080;               ///< pixels
    bool headless = true;                  ///< no window: graphics device "None"
};

namespace detail {
/// Module states an engine can hold; a module past it stops the process when it first asks.
constexpr std::size_t kStateSlots = 32;
std::size_t NextStateSlot();
template <class T>
std::size_t StateSlot() {
    static const std::size_t slot = NextStateSlot();
    return slot;
}
}  // namespace detail

/// The part of the running engine that every module sees: the scene, the error report, the
/// plugged-in systems and the engine-wide state of each module (time, input, display, audio, ...).
/// Modules reach it through `Current()` and never name `Engine`, which sits above them and owns
/// their state; the engine hands each state in with `Provide` before the first scene wakes.
class EngineContext {
public:
    virtual ~EngineContext();
    EngineContext(const EngineContext&) = delete;
    EngineContext& operator=(const EngineContext&) = delete;

    /// The engine of this thread; throws EngineError when none is running.
    static EngineContext& Current() {
        if (current_ == nullptr) ThrowNoEngine();
        return *current_;
    }
    static EngineContext* TryCurrent() { return current_; }

    /// A module's engine-wide state, as the engine provided it; throws EngineError when missing.
    template <class T>
    T& State() {
        void* state = states_[detail::StateSlot<T>()];
        if (state == nullptr) ThrowNoState(typeid(T));
        return *static_cast<T*>(state);
    }

    Scene& scene() { return *scene_; }
    ErrorReport& errors() { return errors_; }
    const EngineSettings& settings() const { return settings_; }

    /// Replaces the scene at once: the old one is unloaded (OnDestroy), the new one woken.
    /// Engine-wide state (time scale, cursor, screen, quality, volumes) stays.
    void SetScene(std::unique_ptr<Scene> scene);
    /// Asks for the scene at `buildIndex` to be loaded at the end of this frame.
    void RequestSceneLoad(int buildIndex);
    /// Builds a scene for a build index; installed by the scene loader. Throws on bad data.
    std::function<std::unique_ptr<Scene>(int buildIndex)> sceneSource;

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

    /// Runs a component's step sequence from this frame on.
    virtual void StartRoutine(Component* owner, Routine routine) = 0;
    /// Calls a component's operation by name after `delay` seconds of scaled time.
    virtual void InvokeLater(Component* owner, const std::string& operation, float delay) = 0;

protected:
    /// Becomes the engine of this thread until destroyed; the one before comes back then.
    explicit EngineContext(EngineSettings settings);

    /// Hands in a module's state; the engine keeps it alive for its own lifetime.
    template <class T>
    void Provide(T& state) {
        states_[detail::StateSlot<T>()] = &state;
    }
    /// Drops step sequences and delayed calls when the scene they belong to goes.
    virtual void DropScheduled() {}
    /// Unloads the scene and the systems. The engine calls it from its destructor, while the
    /// states it provided are still alive for the last OnDestroy callbacks.
    void Shutdown();
    /// Runs the scene load asked for this frame, if any; a bad scene leaves the current one running.
    void LoadPendingScene();
    const std::vector<EngineSystem*>& systems() const { return systems_; }

    EngineSettings settings_;

private:
    [[noreturn]] static void ThrowNoEngine();
    [[noreturn]] static void ThrowNoState(std::type_index type);

    static EngineContext* current_;
    EngineContext* previous_ = nullptr;
    // A fixed table: components read module states many times a frame.
    std::array<void*, detail::kStateSlots> states_{};
    ErrorReport errors_;
    std::unique_ptr<Scene> scene_;
    std::vector<EngineSystem*> systems_;
    std::vector<std::unique_ptr<EngineSystem>> ownedSystems_;
    int pendingLoad_ = -1;
    bool hasPendingLoad_ = false;
};

}  // namespace platform
