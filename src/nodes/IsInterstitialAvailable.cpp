/*
 * Exposes the advert service's interstitial check as a condition, asking the service again on each
 * run because the node stores no answer.
 */
#include "nodes/IsInterstitialAvailable.h"

#include "nodes/NodeSupport.h"
#include "platform/ads/AdsService.h"
#include "platform/core/TypeRegistry.h"

bool IsInterstitialAvailable::Run(const platform::Args&) { return platform::AdsService::IsInterstitialAvailable(); }

void IsInterstitialAvailable::Reflect(platform::TypeBuilder<IsInterstitialAvailable>& t) {
    t.Base<platform::Condition>();
    NodeSupport::Describe(t, "Is Interstitial Available", "ads", platform::NodeTint::Yellow);
}
