#include "game/manager/ColliderEvent.h"

#include "platform/core/TypeRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"

void ColliderEvent::OnTriggerEnter(platform::Collider& other) {
    if (other.gameObject().tag != ObjectTag) return;
    // One listener's failure is reported and the others still run, as for a button's click.
    for (const platform::EventCall& call : Event)
        platform::Engine::Current().CallSafely(this, "Event", [&] { call.Invoke(); });
}

void ColliderEvent::Reflect(platform::TypeBuilder<ColliderEvent>& t) {
    t.Base<platform::Component>()
        // The box the engine adds is the zone itself: a trigger, or the player would bump into it and never enter.
        .Companion<platform::BoxCollider>([](platform::BoxCollider& box) { box.isTrigger = true; })
        .Field("ObjectTag", &ColliderEvent::ObjectTag)
        .Field("Event", &ColliderEvent::Event);
}
