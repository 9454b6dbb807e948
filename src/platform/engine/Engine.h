#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioState.h"
#include "platform/core/EngineContext.h"
#include "platform/display/DisplayState.h"
#include "platform/input/InputState.h"
#include "platform/time/Scheduler.h"
#include "platform/time/TimeState.h"

namespace platform {

/// The running engine: owns the scene, the engine-wide state of every module, and runs the
/// frame. Modules see it as their `EngineContext`; only the application and the game name it.
///
/// Frame order: advance time; poll input; first-frame callbacks; physics steps (each:
/// FixedUpdate callbacks, simulation, trigger callbacks); Update callbacks; due step sequences and
/// delayed calls; destroy what was marked; a requested scene load.
class Engine : public EngineContext {
public:
    explicit Engine(EngineSettings settings = {});
    ~Engine() override;

    /// The engine of this thread; throws EngineError when none is running.
    static Engine& Current() { return static_cast<Engine&>(EngineContext::Current()); }
    static Engine* TryCurrent() { return static_cast<Engine*>(EngineContext::TryCurrent()); }

    TimeState& time() { return time_; }
    InputState& input() { return input_; }
    DisplayState& display() { return display_; }
    AudioState& audio() { return audio_; }
    Scheduler& scheduler() { return scheduler_; }

    /// Runs one frame of `realDeltaTime` seconds (capped, then scaled).
    void Frame(float realDeltaTime);

    void StartRoutine(Component* owner, Routine routine) override;
    void InvokeLater(Component* owner, const std::string& operation, float delay) override;

    /// Called after the frame's callbacks, before destruction: used by `run` to print watches.
    std::function<void()> onFrameCallbacksDone;

private:
    void DropScheduled() override;
    void AdvanceTime(float realDeltaTime);
    void RunStarts();
    void RunPhysics();
    void RunUpdates();
    const std::vector<Component*>& Snapshot(const std::vector<Component*>& source);

    TimeState time_;
    InputState input_;
    DisplayState display_;
    AudioState audio_;
    Scheduler scheduler_;
    std::vector<Component*> dispatch_;
};

}  // namespace platform
