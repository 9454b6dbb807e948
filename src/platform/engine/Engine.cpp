/*
 * Runs the engine's frame: it advances the clocks, polls input, then dispatches component
 * callbacks, physics steps and scheduled work in a fixed order. The phases share the time state,
 * which physics temporarily switches to the fixed step, and one dispatch buffer, which each walk
 * over components refills. Destruction and scene loading wait until the callbacks are done.
 */
#include "platform/engine/Engine.h"

#include <algorithm>

#include "platform/core/EngineSystem.h"
#include "platform/core/GameObject.h"

namespace platform {

// The scene is activated last, once the state is filled from the settings and provided, so lookups
// from then on find it ready.
Engine::Engine(EngineSettings settings) : EngineContext(settings) {
    time_.fixedDeltaTime = settings_.fixedDeltaTime;
    time_.maximumDeltaTime = settings_.maximumDeltaTime;
    display_.screenWidth = settings_.screenWidth;
    display_.screenHeight = settings_.screenHeight;
    display_.device.graphicsDeviceName = settings_.headless ? "None" : display_.device.graphicsDeviceName;
    Provide(time_);
    Provide(input_);
    Provide(display_);
    Provide(audio_);
    Provide(scheduler_);
    scene().Activate();
}

// The last OnDestroy callbacks still read this engine's time and input.
Engine::~Engine() { Shutdown(); }

void Engine::DropScheduled() { scheduler_.Clear(); }

void Engine::StartRoutine(Component* owner, Routine routine) { scheduler_.Start(owner, std::move(routine)); }

void Engine::InvokeLater(Component* owner, const std::string& operation, float delay) {
    scheduler_.Invoke(owner, operation, delay);
}

void Engine::AdvanceTime(float realDeltaTime) {
    time_.realtimeSinceStartup += realDeltaTime;
    // With a cap of 0.1 and a time scale of 0.5, a frame of 0.25 s adds 0.25 to real time, 0.1 to
    // unscaled time and 0.05 to game time. Negative input counts as zero here.
    float capped = std::min(std::max(realDeltaTime, 0.0f), time_.maximumDeltaTime);
    time_.unscaledDeltaTime = capped;
    time_.unscaledTime += capped;
    time_.frameDeltaTime = capped * time_.timeScale;
    time_.deltaTime = time_.frameDeltaTime;
    time_.time += time_.frameDeltaTime;
    ++time_.frameCount;
}

// The result is valid only until the next call, so two walks must not be nested.
const std::vector<Component*>& Engine::Snapshot(const std::vector<Component*>& source) {
    // Reused buffer: callbacks may add or remove components while we walk it.
    dispatch_.assign(source.begin(), source.end());
    return dispatch_;
}

void Engine::RunStarts() {
    auto& queue = scene().startQueue();
    if (queue.empty()) return;
    // Start may wake more components; those join the queue and start in this pass too.
    for (size_t i = 0; i < queue.size(); ++i) {
        Component* c = queue[i];
        if (c == nullptr || c->started_ || c->destroyed_) {
            queue[i] = nullptr;
            continue;
        }
        // An inactive component stays queued and is tried again next frame.
        if (!c->isActiveAndEnabled()) continue;
        // Marked and unqueued before the call, so Start isn't run twice for it.
        c->started_ = true;
        queue[i] = nullptr;
        CallSafely(c, "Start", [c] { c->Start(); });
    }
    queue.erase(std::remove(queue.begin(), queue.end(), nullptr), queue.end());
}

void Engine::RunPhysics() {
    const double step = time_.fixedDeltaTime;
    if (time_.timeScale <= 0.0f) return;
    // Steps are owed while fixed time lags scaled time by a whole step (with float slack).
    while (time_.fixedTime + step <= time_.time + 1e-7) {
        time_.fixedTime += step;
        time_.inFixedStep = true;
        // Code that reads deltaTime inside a step gets the step length; the frame's value is put
        // back afterwards.
        time_.deltaTime = time_.fixedDeltaTime;
        for (Component* c : Snapshot(scene().FixedUpdateOrder()))
            if (c->started_ && c->isActiveAndEnabled()) CallSafely(c, "FixedUpdate", [c] { c->FixedUpdate(); });
        for (size_t i = 0; i < systems().size(); ++i) systems()[i]->PhysicsStep(time_.fixedDeltaTime);
        time_.inFixedStep = false;
        time_.deltaTime = time_.frameDeltaTime;
    }
}

void Engine::RunUpdates() {
    for (Component* c : Snapshot(scene().UpdateOrder()))
        if (c->started_ && c->isActiveAndEnabled()) CallSafely(c, "Update", [c] { c->Update(); });
}

void Engine::Frame(float realDeltaTime) {
    AdvanceTime(realDeltaTime);
    // AdvanceTime has already counted this frame, hence the minus one.
    input_.Poll(time_.frameCount - 1, time_.unscaledDeltaTime);
    RunStarts();
    RunPhysics();
    RunUpdates();
    scheduler_.Tick();
    // An empty std::function would throw when called.
    if (onFrameCallbacksDone) onFrameCallbacksDone();
    scene().FlushDestroyed();
    LoadPendingScene();
    for (size_t i = 0; i < systems().size(); ++i) systems()[i]->FrameEnd();
}

}  // namespace platform
