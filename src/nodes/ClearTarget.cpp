/*
 * Passes a clear request straight to the enemy events component held in m_EnemyAI and reports
 * completion in the same call; the reference is the only state.
 */
#include "nodes/ClearTarget.h"

#include "nodes/NodeSupport.h"
#include "platform/ai/EnemyAIEvents.h"
#include "platform/core/TypeRegistry.h"

std::string ClearTarget::Title() const { return "Clear Target"; }

platform::Task ClearTarget::Run(const platform::Args&) {
    m_EnemyAI->ClearTarget(true);
    return platform::Task::Completed();
}

void ClearTarget::Reflect(platform::TypeBuilder<ClearTarget>& t) {
    t.Base<platform::Instruction>().Field("m_EnemyAI", &ClearTarget::m_EnemyAI);
    NodeSupport::Describe(t, "Clear Target", "target", platform::NodeTint::Red);
}
