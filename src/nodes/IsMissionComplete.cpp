/*
 * Compares the two mission counters in the shared PlayerData.
 */
#include "nodes/IsMissionComplete.h"

#include "foundation/Singleton.h"
#include "game/manager/PlayerData.h"
#include "nodes/NodeSupport.h"
#include "platform/core/TypeRegistry.h"

bool IsMissionComplete::Run(const platform::Args&) {
    const PlayerData& data = Singleton<PlayerData>::Instance();
    // With a total of 3, a count of 2 gives false and 3 gives true; a total of 0 is complete from
    // the start.
    return data.completedMission >= data.totalMission;
}

void IsMissionComplete::Reflect(platform::TypeBuilder<IsMissionComplete>& t) {
    t.Base<platform::Condition>();
    NodeSupport::Describe(t, "Is Mission Complete", "check", platform::NodeTint::Green);
}
