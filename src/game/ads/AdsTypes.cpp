/*
 * Enters the three advert components in the type registry, each under a string equal to its class
 * name.
 */
#include "game/ads/AdsTypes.h"

#include "game/ads/AdsBanner.h"
#include "game/ads/AdsInterstitial.h"
#include "game/ads/AdsRewarded.h"
#include "platform/core/TypeRegistry.h"

void RegisterAdsTypes(platform::TypeRegistry& r) {
    r.Register<AdsBanner>("AdsBanner");
    r.Register<AdsInterstitial>("AdsInterstitial");
    r.Register<AdsRewarded>("AdsRewarded");
}
