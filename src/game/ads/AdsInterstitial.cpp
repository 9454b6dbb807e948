/*
 * Passes a scene control's request straight to the advert service, keeping no state and taking no
 * callback.
 */
#include "game/ads/AdsInterstitial.h"

#include "platform/ads/AdsService.h"
#include "platform/core/TypeRegistry.h"

void AdsInterstitial::ShowInterstitial() { platform::AdsService::ShowInterstitial(); }

void AdsInterstitial::Reflect(platform::TypeBuilder<AdsInterstitial>& t) {
    t.Base<platform::Component>().Op("ShowInterstitial", &AdsInterstitial::ShowInterstitial);
}
