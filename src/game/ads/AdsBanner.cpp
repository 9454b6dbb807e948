#include "game/ads/AdsBanner.h"

#include "platform/ads/AdsService.h"
#include "platform/core/TypeRegistry.h"

// The hub and the "Initialize Ads" node initialise too; the service takes repeats.
void AdsBanner::Awake() { platform::AdsService::Initialize(); }

void AdsBanner::ShowBanner() {
    platform::AdsService::ShowBanner(platform::BannerPosition::Bottom, platform::BannerSize::SmartBanner);
}

void AdsBanner::HideBanner() { platform::AdsService::HideBanner(); }

void AdsBanner::Reflect(platform::TypeBuilder<AdsBanner>& t) {
    t.Base<platform::Component>().Op("ShowBanner", &AdsBanner::ShowBanner).Op("HideBanner", &AdsBanner::HideBanner);
}
