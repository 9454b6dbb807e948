/*
 * Starts the advert service from a node graph through a static call, with no scene object or field
 * needed.
 */
#include "nodes/InitializeAds.h"

#include "nodes/NodeSupport.h"
#include "platform/ads/AdsService.h"
#include "platform/core/TypeRegistry.h"

std::string InitializeAds::Title() const { return "Initialize Ads"; }

platform::Task InitializeAds::Run(const platform::Args&) {
    platform::AdsService::Initialize();
    // Completed here means only that the call returned.
    return platform::Task::Completed();
}

void InitializeAds::Reflect(platform::TypeBuilder<InitializeAds>& t) {
    t.Base<platform::Instruction>();
    NodeSupport::Describe(t, "Initialize Ads", "ads", platform::NodeTint::Yellow);
}
