#pragma once
#include "platform/core/Component.h"

namespace platform {
template <class T>
class TypeBuilder;
}  // namespace platform

/// Lets scene controls show an interstitial advert; nothing follows its closing.
class AdsInterstitial final : public platform::Component {
public:
    void ShowInterstitial();

    static void Reflect(platform::TypeBuilder<AdsInterstitial>& t);
};
