/*
 * Sets the referenced toggle to off and completes at once; the node's title is built from the same
 * reference.
 */
#include "nodes/ToggleOff.h"

#include "nodes/NodeSupport.h"
#include "platform/core/TypeRegistry.h"
#include "platform/scripting/NodeText.h"
#include "platform/ui/Toggle.h"

std::string ToggleOff::Title() const {
    return platform::NodeText::Format("Turn Off {0}", platform::NodeText::Of(m_Toggle));
}

platform::Task ToggleOff::Run(const platform::Args&) {
    // Sets a fixed value rather than flipping it, so running the node twice still leaves off.
    m_Toggle->setIsOn(false);
    return platform::Task::Completed();
}

void ToggleOff::Reflect(platform::TypeBuilder<ToggleOff>& t) {
    t.Base<platform::Instruction>().Field("m_Toggle", &ToggleOff::m_Toggle);
    NodeSupport::Describe(t, "Toggle Off", "toggle-off", platform::NodeTint::Red, "Toggle Off");
}
