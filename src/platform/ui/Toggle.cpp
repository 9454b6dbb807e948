/*
 * Switches a toggle together with its panel, and switches off the others in its group when it goes
 * on.
 */
#include "platform/ui/Toggle.h"

#include <vector>

#include "platform/core/EngineContext.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"

namespace platform {

void Toggle::setIsOn(bool on) {
    if (on == isOn_) return;
    // Stored before the panel or other toggles are touched, so a nested call with the same value
    // returns at once.
    isOn_ = on;
    ++changes_;
    if (GameObject* p = panel.Get()) p->SetActive(on);
    if (!on) return;
    ToggleGroup* g = group.Get();
    if (g == nullptr) return;
    std::vector<Toggle*> all;
    EngineContext::Current().scene().FindObjectsOfType(all, true);
    // Passing false makes the nested call return before its own group search.
    for (Toggle* other : all)
        if (other != this && other->group.Get() == g) other->setIsOn(false);
}

void Toggle::Reflect(TypeBuilder<Toggle>& t) {
    t.Base<Component>()
        .Field("panel", &Toggle::panel)
        .Field("group", &Toggle::group)
        .Field("interactable", &Toggle::interactable)
        .Field("isOn", &Toggle::isOn_)
        .Op("SetIsOn", &Toggle::setIsOn);
}

// setIsOn does not consult allowSwitchOff; UiPointer::Release does.
void ToggleGroup::Reflect(TypeBuilder<ToggleGroup>& t) {
    t.Base<Component>().Field("allowSwitchOff", &ToggleGroup::allowSwitchOff);
}

}  // namespace platform
