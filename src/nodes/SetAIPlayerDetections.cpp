/*
 * Writes m_IsDetected into the hub's isPlayerDetected flag, which IsPlayerDetected reads back.
 */
#include "nodes/SetAIPlayerDetections.h"

#include "foundation/Singleton.h"
#include "game/manager/Manager.h"
#include "nodes/NodeSupport.h"
#include "platform/core/TypeRegistry.h"
#include "platform/scripting/NodeText.h"

std::string SetAIPlayerDetections::Title() const {
    return platform::NodeText::Format("Player Detect = {0}", platform::NodeText::Of(m_IsDetected));
}

platform::Task SetAIPlayerDetections::Run(const platform::Args&) {
    // Both directions go through this one assignment: true raises the flag and false clears it,
    // and the value stays until something else writes it.
    Singleton<Manager>::Instance().isPlayerDetected = m_IsDetected;
    return platform::Task::Completed();
}

void SetAIPlayerDetections::Reflect(platform::TypeBuilder<SetAIPlayerDetections>& t) {
    t.Base<platform::Instruction>().Field("m_IsDetected", &SetAIPlayerDetections::m_IsDetected);
    NodeSupport::Describe(t, "Set Player Detections", "eye", platform::NodeTint::Yellow);
}
