/*
 * Reads the hub's isPlayerDetected flag as a condition, the same flag SetAIPlayerDetections
 * writes, so a scene needs a Manager.
 */
#include "nodes/IsPlayerDetected.h"

#include "foundation/Singleton.h"
#include "game/manager/Manager.h"
#include "nodes/NodeSupport.h"
#include "platform/core/TypeRegistry.h"

bool IsPlayerDetected::Run(const platform::Args&) { return Singleton<Manager>::Instance().isPlayerDetected; }

void IsPlayerDetected::Reflect(platform::TypeBuilder<IsPlayerDetected>& t) {
    t.Base<platform::Condition>();
    NodeSupport::Describe(t, "Is Player Detected", "eye", platform::NodeTint::Yellow);
}
