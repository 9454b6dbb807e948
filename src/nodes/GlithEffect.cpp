/*
 * Drives two glitch components on the main camera from one flag, m_Active, which also appears in
 * the node's title.
 */
#include "nodes/GlithEffect.h"

#include "nodes/NodeSupport.h"
#include "platform/core/TypeRegistry.h"
#include "platform/effects/AnalogGlitch.h"
#include "platform/effects/DigitalGlitch.h"
#include "platform/render/Camera.h"
#include "platform/scripting/NodeText.h"

namespace {

// Asks for the main camera again on each call, so the node follows a change of main camera.
platform::GameObject& MainCameraObject() {
    return platform::Ref<platform::Camera>(platform::Camera::main())->gameObject();
}

}  // namespace

std::string GlithEffect::Title() const {
    return platform::NodeText::Format("Glitch = {0}", platform::NodeText::Of(m_Active));
}

platform::Task GlithEffect::Run(const platform::Args&) {
    // Both effects must sit on the main camera's own object, since ComponentOn raises the
    // null-reference error for a missing one.
    NodeSupport::ComponentOn<platform::AnalogGlitch>(MainCameraObject()).enabled = m_Active;
    NodeSupport::ComponentOn<platform::DigitalGlitch>(MainCameraObject()).enabled = m_Active;
    return platform::Task::Completed();
}

void GlithEffect::Reflect(platform::TypeBuilder<GlithEffect>& t) {
    t.Base<platform::Instruction>().Field("m_Active", &GlithEffect::m_Active);
    NodeSupport::Describe(t, "Glitch Effect", "glitch", platform::NodeTint::Blue);
}
