/*
 * Switches a scene object on or off within the call and returns an already completed task, so the
 * next instruction sees the new state. Reflect exposes both fields, and the title shows them, as
 * in "Set Door Active = False".
 */
#include "platform/scripting/SetObjectActive.h"

#include "platform/core/TypeBuilder.h"
#include "platform/scripting/NodeCatalogue.h"
#include "platform/scripting/NodeText.h"

namespace platform {

std::string SetObjectActive::Title() const {
    return "Set " + NodeText::Of(object) + " Active = " + NodeText::Of(active);
}

Task SetObjectActive::Run(const Args&) {
    object->SetActive(active);
    return Task::Completed();
}

void SetObjectActive::Reflect(TypeBuilder<SetObjectActive>& t) {
    t.Base<Instruction>().Field("object", &SetObjectActive::object).Field("active", &SetObjectActive::active);
    NodeCatalogue::Describe(t, {.title = "Set Object Active",
                                .category = "Runtime/Objects",
                                .icon = "cube",
                                .tint = NodeTint::Green,
                                .keywords = {"Activate", "Deactivate", "Enable", "Disable", "Show", "Hide"}});
}

}  // namespace platform
