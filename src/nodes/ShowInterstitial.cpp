/*
 * Asks the advert service for an interstitial and completes at once. When none is available the
 * service ignores the request, and the node still completes normally.
 */
#include "nodes/ShowInterstitial.h"

#include "nodes/NodeSupport.h"
#include "platform/ads/AdsService.h"
#include "platform/core/TypeRegistry.h"

std::string ShowInterstitial::Title() const { return "Show Interstitial"; }

platform::Task ShowInterstitial::Run(const platform::Args&) {
    platform::AdsService::ShowInterstitial();
    return platform::Task::Completed();
}

void ShowInterstitial::Reflect(platform::TypeBuilder<ShowInterstitial>& t) {
    t.Base<platform::Instruction>();
    NodeSupport::Describe(t, "Show Interstitial", "ads", platform::NodeTint::Yellow);
}
