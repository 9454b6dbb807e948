#pragma once
#include "platform/core/Component.h"

namespace platform {
template <class T>
class TypeBuilder;
}  // namespace platform

/// Lets scene controls show and hide the advert banner; initialises the advert service when created.
class AdsBanner final : public platform::Component {
public:
    void Awake() override;

    /// At the bottom of the screen, in the smart size.
    void ShowBanner();
    void HideBanner();

    static void Reflect(platform::TypeBuilder<AdsBanner>& t);
};
