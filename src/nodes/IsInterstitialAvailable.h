#pragma once
#include "platform/scripting/Condition.h"

namespace platform {
template <class T>
class TypeBuilder;
}  // namespace platform

/// Whether the advert service has an interstitial ready.
class IsInterstitialAvailable final : public platform::Condition {
public:
    bool Run(const platform::Args& args) override;

    static void Reflect(platform::TypeBuilder<IsInterstitialAvailable>& t);
};
