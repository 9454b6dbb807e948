#pragma once

namespace platform {
class TypeRegistry;
}

/// Registers the banner, interstitial and rewarded advert components.
/// Callers' duty: run it after the engine modules.
void RegisterAdsTypes(platform::TypeRegistry& registry);
