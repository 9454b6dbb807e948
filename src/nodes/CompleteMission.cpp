/*
 * Forwards to the shared PlayerData, which owns the mission count.
 */
#include "nodes/CompleteMission.h"

#include "foundation/Singleton.h"
#include "game/manager/PlayerData.h"
#include "nodes/NodeSupport.h"
#include "platform/core/TypeRegistry.h"

std::string CompleteMission::Title() const { return "Complete mission"; }

platform::Task CompleteMission::Run(const platform::Args&) {
    // The node checks nothing itself, so the limit on how many missions can be counted rests with
    // PlayerData.
    Singleton<PlayerData>::Instance().CompleteMission();
    return platform::Task::Completed();
}

void CompleteMission::Reflect(platform::TypeBuilder<CompleteMission>& t) {
    t.Base<platform::Instruction>();
    NodeSupport::Describe(t, "Complete Mission", "check", platform::NodeTint::Green);
}
