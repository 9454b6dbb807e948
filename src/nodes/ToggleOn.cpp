/*
 * Sets the referenced toggle to on and completes at once; the node's title is built from the same
 * reference.
 */
#include "nodes/ToggleOn.h"

#include "nodes/NodeSupport.h"
#include "platform/core/TypeRegistry.h"
#include "platform/scripting/NodeText.h"
#include "platform/ui/Toggle.h"

std::string ToggleOn::Title() const {
    return platform::NodeText::Format("Turn On {0}", platform::NodeText::Of(m_Toggle));
}

platform::Task ToggleOn::Run(const platform::Args&) {
    // Sets a fixed value rather than flipping it, so running the node twice still leaves on.
    m_Toggle->setIsOn(true);
    return platform::Task::Completed();
}

void ToggleOn::Reflect(platform::TypeBuilder<ToggleOn>& t) {
    t.Base<platform::Instruction>().Field("m_Toggle", &ToggleOn::m_Toggle);
    NodeSupport::Describe(t, "Toggle On", "toggle-on", platform::NodeTint::Green, "Toggle On");
}
