#pragma once
#include <functional>
#include <string>
#include <vector>

namespace platform {

enum class BannerPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };
enum class BannerSize { Banner, SmartBanner, MediumRectangle, Leaderboard };

/// Local, offline stand-in of the advert-mediation service. Availability and outcomes come from
/// its settings; callbacks run on the main thread on a later frame.
class AdsService {
public:
    struct Settings {
        bool interstitialAvailable = true;
        bool rewardedAvailable = true;
        bool rewardedCompletes = true;  ///< whether a shown rewarded video counts as watched
    };
    struct State {
        int initializeCalls = 0;
        bool bannerVisible = false;
        BannerPosition bannerPosition = BannerPosition::Bottom;
        BannerSize bannerSize = BannerSize::SmartBanner;
        int interstitialsShown = 0;
        int rewardedShown = 0;
    };

    /// Repeatable; only counted.
    static void Initialize();
    static void ShowBanner(BannerPosition position, BannerSize size);
    static void HideBanner();
    static bool IsInterstitialAvailable();
    static void ShowInterstitial();
    static bool IsRewardedAvailable();
    /// `onClosed(completed)` runs on a later frame.
    static void ShowRewarded(std::function<void(bool completed)> onClosed);

    static Settings& settings();
    static const State& state();
};

}  // namespace platform
