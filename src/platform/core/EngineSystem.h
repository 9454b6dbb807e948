#pragma once

namespace platform {

class Scene;

/// A service plugged into the engine's frame (physics, audio, ...). Hooks do nothing by default.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    /// One fixed step, after every component's FixedUpdate; `dt` in seconds.
    virtual void PhysicsStep(float /*dt*/) {}
    /// Before the scene's objects are destroyed for a load.
    virtual void SceneUnloading(Scene& /*scene*/) {}
    /// After a new scene was installed and woken.
    virtual void SceneLoaded(Scene& /*scene*/) {}
    /// End of every frame, after destruction and loads.
    virtual void FrameEnd() {}
};

}  // namespace platform
