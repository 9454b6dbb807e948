/*
 * Keeps the chain of running engines and carries one engine through its scenes and teardown.
 * Construction makes a context current and remembers the one before; destruction mends the chain.
 * A scene change goes straight through SetScene, or waits as a build index from RequestSceneLoad
 * until LoadPendingScene builds the scene.
 */
#include "platform/core/EngineContext.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>

#include "platform/core/EngineSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace platform {

std::size_t detail::NextStateSlot() {
    static std::atomic<std::size_t> next{0};
    // Slots belong to state types and are shared by all engines in the process: the first type to
    // ask gets 0, while a 33rd would get 32 and abort.
    std::size_t slot = next++;
    if (slot >= kStateSlots) {
        std::fprintf(stderr, "start-up failed: more than %zu module states: raise detail::kStateSlots\n", kStateSlots);
        std::abort();
    }
    return slot;
}

EngineContext* EngineContext::current_ = nullptr;

EngineContext::EngineContext(EngineSettings settings) : settings_(settings), scene_(std::make_unique<Scene>("Empty")) {
    previous_ = current_;
    current_ = this;
}

EngineContext::~EngineContext() {
    Shutdown();
    // Engines may end in any order: unlink this one wherever it sits in the chain, so that no
    // engine later hands back one that is gone.
    if (current_ == this) {
        current_ = previous_;
        return;
    }
    // With engines A, B and C started in that order, ending B finds C pointing at it and makes C
    // point at A.
    for (EngineContext* e = current_; e != nullptr; e = e->previous_)
        if (e->previous_ == this) {
            e->previous_ = previous_;
            return;
        }
}

void EngineContext::Shutdown() {
    // A null scene marks a finished shutdown, so the destructor's call does nothing once a derived
    // class has made its own.
    if (scene_ == nullptr) return;
    DropScheduled();
    // The scene goes before the systems, so OnDestroy callbacks can still find them.
    scene_->Unload();
    scene_.reset();
    ownedSystems_.clear();
    systems_.clear();
}

void EngineContext::ThrowNoEngine() { throw EngineError("EngineError", "no engine is running"); }

void EngineContext::ThrowNoState(std::type_index type) {
    throw EngineError("EngineError", "the running engine has no " + SimpleTypeName(type.name()));
}

void EngineContext::ReportError(Component* component, const std::string& callback, const std::string& kind,
                                const std::string& message) {
    if (component == nullptr) {
        errors_.Report(callback, kind, message);
        return;
    }
    errors_.Report(component->gameObject().Path(), component->TypeName(), callback, kind, message);
}

void EngineContext::AddSystem(EngineSystem* system) {
    if (std::find(systems_.begin(), systems_.end(), system) == systems_.end()) systems_.push_back(system);
}

void EngineContext::RemoveSystem(EngineSystem* system) {
    systems_.erase(std::remove(systems_.begin(), systems_.end(), system), systems_.end());
}

EngineSystem* EngineContext::AdoptSystem(std::unique_ptr<EngineSystem> system) {
    EngineSystem* raw = system.get();
    ownedSystems_.push_back(std::move(system));
    AddSystem(raw);
    return raw;
}

void EngineContext::SetScene(std::unique_ptr<Scene> scene) {
    // Index loops: a hook may add a system.
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->SceneUnloading(*scene_);
    DropScheduled();
    scene_->Unload();
    scene_ = std::move(scene);
    scene_->Activate();
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->SceneLoaded(*scene_);
}

void EngineContext::RequestSceneLoad(int buildIndex) {
    // A second request before the load replaces the first: asking for 2 and then 5 loads 5.
    pendingLoad_ = buildIndex;
    hasPendingLoad_ = true;
}

void EngineContext::LoadPendingScene() {
    if (!hasPendingLoad_) return;
    // Cleared before the load, so a failed load is not retried and a request made while the new
    // scene wakes stays pending.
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

}  // namespace platform
