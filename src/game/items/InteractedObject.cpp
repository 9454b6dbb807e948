/*
 * Turns a use into a detached run of the designer's list and looks the hint name up in the
 * translation table. The message handler and the scene operation share one path.
 */
#include "game/items/InteractedObject.h"

#include "localisation/Translation.h"
#include "platform/core/TypeRegistry.h"

void InteractedObject::UseObject() { OnInteractedActions(); }

void InteractedObject::OnInteractedActions() {
    // Both arguments are this object, so the list is not told who used it.
    platform::GameObject* self = &gameObject();
    onInteracted.RunDetached(platform::Args(self, self));
}

std::string InteractedObject::GetName() const {
    const Translation& t = Singleton<Translation>::Instance();
    return TranslationData::GetTranslationText(t.translationData.get(), names, t.language);
}

void InteractedObject::Reflect(platform::TypeBuilder<InteractedObject>& t) {
    t.Base<platform::Component>()
        .Field("onInteracted", &InteractedObject::onInteracted)
        .Field("names", &InteractedObject::names)
        .Op("UseObject", &InteractedObject::UseObject)
        .Op("OnInteractedActions", &InteractedObject::OnInteractedActions);
}
