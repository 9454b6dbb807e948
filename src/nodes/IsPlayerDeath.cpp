/*
 * Reads the hub's isDeath flag as a condition; RespawnPlayer clears that same flag, after which
 * this answers false.
 */
#include "nodes/IsPlayerDeath.h"

#include "foundation/Singleton.h"
#include "game/manager/Manager.h"
#include "nodes/NodeSupport.h"
#include "platform/core/TypeRegistry.h"

bool IsPlayerDeath::Run(const platform::Args&) { return Singleton<Manager>::Instance().isDeath; }

void IsPlayerDeath::Reflect(platform::TypeBuilder<IsPlayerDeath>& t) {
    t.Base<platform::Condition>();
    NodeSupport::Describe(t, "Is Player Death", "skull", platform::NodeTint::Red);
}
