/*
 * Implements two small demo components and registers them with their fields. Mover works in
 * Update, while Blinker starts one endless coroutine that waits and then flips its target's active
 * state.
 */
#include "app/SandboxTypes.h"

#include "app/Blinker.h"
#include "app/Mover.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/time/Time.h"

namespace quillmoor_app {

using namespace platform;

// Scaling by the frame time ties speed to seconds, not frames: velocity (1, 0, 0) over 0.5 s moves
// the object 0.5 along x.
void Mover::Update() {
    float dt = Time::deltaTime();
    transform().setPosition(transform().position() + velocity * dt);
    if (turnSpeed != 0.0f) transform().Rotate({0, turnSpeed * dt, 0});
}

void Mover::Reflect(TypeBuilder<Mover>& t) {
    t.Base<Component>().Field("velocity", &Mover::velocity).Field("turnSpeed", &Mover::turnSpeed);
}

void Blinker::Start() { StartCoroutine(Blink()); }

Routine Blinker::Blink() {
    for (;;) {
        // Both settings are read afresh on each pass, so a change takes effect from the next wait.
        if (realTime)
            co_await WaitForSecondsRealtime{interval};
        else
            co_await WaitForSeconds{interval};
        GameObject& t = *target;
        t.SetActive(!t.activeSelf());
        ++blinks;
    }
}

void Blinker::Reflect(TypeBuilder<Blinker>& t) {
    t.Base<Component>()
        .Field("target", &Blinker::target)
        .Field("interval", &Blinker::interval)
        .Field("realTime", &Blinker::realTime)
        .Field("blinks", &Blinker::blinks);
}

void RegisterSandboxTypes(TypeRegistry& r) {
    r.Register<Mover>("Mover");
    r.Register<Blinker>("Blinker");
}

}  // namespace quillmoor_app
