/*
 * Runs the game frame by frame and owns the scene, clock, input, scheduler and systems it works
 * on. Frame advances time, then runs Start, physics, Update and scheduled work in a fixed order,
 * and only afterwards frees destroyed objects and swaps scenes. Component callbacks go through
 * CallSafely, so an exception is reported and the next component still runs. Engines nest: a new
 * one becomes current and hands the place back when destroyed.
 */
#include "platform/core/Engine.h"

#include <algorithm>

#include "platform/core/EngineSystem.h"
#include "platform/core/GameObject.h"

namespace platform {

Engine* Engine::current_ = nullptr;

Engine::Engine(EngineSettings settings) : settings_(settings), scene_(std::make_unique<Scene>("Empty")) {
    previous_ = current_;
    current_ = this;
    time_.fixedDeltaTime = settings_.fixedDeltaTime;
    time_.maximumDeltaTime = settings_.maximumDeltaTime;
    display_.screenWidth = settings_.screenWidth;
    display_.screenHeight = settings_.screenHeight;
    display_.device.graphicsDeviceName = settings_.headless ? "None" : display_.device.graphicsDeviceName;
    // Comes last, so that anything woken here finds this engine current and its time and display
    // set up.
    scene_->Activate();
}

Engine::~Engine() {
    // Pending work is dropped before the scene its owners live in, and owned systems go after the
    // scene. current_ is handed back last, so OnDestroy callbacks can still reach this engine.
    scheduler_.Clear();
    scene_->Unload();
    scene_.reset();
    ownedSystems_.clear();
    if (current_ == this) current_ = previous_;
}

void Engine::ThrowNoEngine() { throw EngineError("EngineError", "no engine is running"); }

void Engine::ReportError(Component* component, const std::string& callback, const std::string& kind,
                         const std::string& message) {
    // Without a component there is no object path or type name to report.
    if (component == nullptr) {
        errors_.Report(callback, kind, message);
        return;
    }
    errors_.Report(component->gameObject().Path(), component->TypeName(), callback, kind, message);
}

void Engine::AddSystem(EngineSystem* system) {
    // Adding a system twice has no effect, so each gets its hooks once per event.
    if (std::find(systems_.begin(), systems_.end(), system) == systems_.end()) systems_.push_back(system);
}

void Engine::RemoveSystem(EngineSystem* system) {
    systems_.erase(std::remove(systems_.begin(), systems_.end(), system), systems_.end());
}

EngineSystem* Engine::AdoptSystem(std::unique_ptr<EngineSystem> system) {
    // Taken before the move, which leaves the unique_ptr empty.
    EngineSystem* raw = system.get();
    ownedSystems_.push_back(std::move(system));
    AddSystem(raw);
    return raw;
}

// The new scene must not be null. Systems hear of the unloading while the old scene is still
// whole, and of the loading once the new one is active.
void Engine::SetScene(std::unique_ptr<Scene> scene) {
    // Index loops: a hook may add a system.
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->SceneUnloading(*scene_);
    scheduler_.Clear();
    scene_->Unload();
    scene_ = std::move(scene);
    scene_->Activate();
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->SceneLoaded(*scene_);
}

void Engine::RequestSceneLoad(int buildIndex) {
    // Only noted here; a second request in the same frame replaces the first.
    pendingLoad_ = buildIndex;
    hasPendingLoad_ = true;
}

void Engine::AdvanceTime(float realDeltaTime) {
    time_.realtimeSinceStartup += realDeltaTime;
    // Negative time counts as 0 and long frames are cut. With the default cap of 1/3 s and a
    // timeScale of 0.5, a 2 s frame adds 2 to realtimeSinceStartup, about 0.333 to unscaledTime
    // and about 0.167 to time.
    float capped = std::min(std::max(realDeltaTime, 0.0f), time_.maximumDeltaTime);
    time_.unscaledDeltaTime = capped;
    time_.unscaledTime += capped;
    time_.frameDeltaTime = capped * time_.timeScale;
    time_.deltaTime = time_.frameDeltaTime;
    time_.time += time_.frameDeltaTime;
    ++time_.frameCount;
}

const std::vector<Component*>& Engine::Snapshot(const std::vector<Component*>& source) {
    // Reused buffer: callbacks may add or remove components while we walk it.
    dispatch_.assign(source.begin(), source.end());
    return dispatch_;
}

void Engine::RunStarts() {
    // A reference to the scene's own queue, not a copy, so components queued by a Start call are
    // seen by the loop.
    auto& queue = scene_->startQueue();
    if (queue.empty()) return;
    // Start may wake more components; those join the queue and start in this pass too.
    for (size_t i = 0; i < queue.size(); ++i) {
        Component* c = queue[i];
        if (c == nullptr || c->started_ || c->destroyed_) {
            // Entries are blanked rather than erased, which keeps the indexes steady while the
            // loop runs; the erase at the end removes them.
            queue[i] = nullptr;
            continue;
        }
        // Stays queued, so Start comes in a later frame once the component is enabled and active.
        if (!c->isActiveAndEnabled()) continue;
        // Set before the call, so a Start that throws is not run again.
        c->started_ = true;
        queue[i] = nullptr;
        CallSafely(c, "Start", [c] { c->Start(); });
    }
    queue.erase(std::remove(queue.begin(), queue.end(), nullptr), queue.end());
}

void Engine::RunPhysics() {
    // With a step of 0.02, time at 0.05 and fixedTime at 0, two steps run, to 0.02 and 0.04. The
    // remaining 0.01 carries over to a later frame.
    const double step = time_.fixedDeltaTime;
    if (time_.timeScale <= 0.0f) return;
    // Steps are owed while fixed time lags scaled time by a whole step (with float slack).
    while (time_.fixedTime + step <= time_.time + 1e-7) {
        time_.fixedTime += step;
        time_.inFixedStep = true;
        // During a step, deltaTime is the step length for code that reads it; the frame's value is
        // put back below, before Update runs.
        time_.deltaTime = time_.fixedDeltaTime;
        // The flags are tested just before each call, as an earlier callback may have disabled or
        // destroyed the component. One added meanwhile waits for the next pass.
        for (Component* c : Snapshot(scene_->FixedUpdateOrder()))
            if (c->started_ && c->isActiveAndEnabled()) CallSafely(c, "FixedUpdate", [c] { c->FixedUpdate(); });
        for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->PhysicsStep(time_.fixedDeltaTime);
        time_.inFixedStep = false;
        time_.deltaTime = time_.frameDeltaTime;
    }
}

void Engine::RunUpdates() {
    // A component whose Start has not run is skipped, so Update never comes before Start.
    for (Component* c : Snapshot(scene_->UpdateOrder()))
        if (c->started_ && c->isActiveAndEnabled()) CallSafely(c, "Update", [c] { c->Update(); });
}

void Engine::LoadPendingScene() {
    if (!hasPendingLoad_) return;
    // Cleared before loading, so a failed load is not retried every frame and a request made while
    // the new scene wakes is kept for the next frame.
    hasPendingLoad_ = false;
    if (!sceneSource) {
        errors_.Report("SceneManager", "EngineError",
                       "no scene source to load build index " + std::to_string(pendingLoad_));
        return;
    }
    std::unique_ptr<Scene> next;
    try {
        next = sceneSource(pendingLoad_);
    } catch (const std::exception& e) {
        // A bad scene leaves the current one running.
        errors_.Report("SceneManager", "SceneLoadError", e.what());
        return;
    }
    SetScene(std::move(next));
}

void Engine::Frame(float realDeltaTime) {
    AdvanceTime(realDeltaTime);
    // AdvanceTime has already raised frameCount, so 1 is taken off to pass the number this frame
    // began with.
    input_.Poll(time_.frameCount - 1, time_.unscaledDeltaTime);
    RunStarts();
    RunPhysics();
    RunUpdates();
    scheduler_.Tick();
    if (onFrameCallbacksDone) onFrameCallbacksDone();
    // Runs after every callback of the frame, so the pointers walked in the snapshots stay valid
    // until here. The scene swap follows for the same reason.
    scene_->FlushDestroyed();
    LoadPendingScene();
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->FrameEnd();
}

}  // namespace platform
