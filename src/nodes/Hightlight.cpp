/*
 * Copies m_Enable into the referenced outline effect's flag and completes at once.
 */
#include "nodes/Hightlight.h"

#include "nodes/NodeSupport.h"
#include "platform/core/TypeRegistry.h"
#include "platform/effects/OutlineHighlight.h"
#include "platform/scripting/NodeText.h"

std::string Hightlight::Title() const {
    return platform::NodeText::Format("Hightlight = {0}", platform::NodeText::Of(m_Enable));
}

platform::Task Hightlight::Run(const platform::Args&) {
    // A plain assignment rather than a toggle, so running the node twice leaves the same result;
    // the default of false switches the highlight off.
    m_Effect->highlighted = m_Enable;
    return platform::Task::Completed();
}

void Hightlight::Reflect(platform::TypeBuilder<Hightlight>& t) {
    t.Base<platform::Instruction>().Field("m_Effect", &Hightlight::m_Effect).Field("m_Enable", &Hightlight::m_Enable);
    NodeSupport::Describe(t, "Hightlight", "highlight", platform::NodeTint::Yellow);
}
