/*
 * Exposes the advert service's rewarded-video check as a condition, asking the service again on
 * each run because the node stores no answer.
 */
#include "nodes/IsRewardVideoAvailable.h"

#include "nodes/NodeSupport.h"
#include "platform/ads/AdsService.h"
#include "platform/core/TypeRegistry.h"

bool IsRewardVideoAvailable::Run(const platform::Args&) { return platform::AdsService::IsRewardedAvailable(); }

void IsRewardVideoAvailable::Reflect(platform::TypeBuilder<IsRewardVideoAvailable>& t) {
    t.Base<platform::Condition>();
    NodeSupport::Describe(t, "Is Reward Available", "ads", platform::NodeTint::Yellow);
}
