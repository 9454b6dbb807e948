/*
 * Simulates adverts with state kept per engine: show calls read the settings and update the
 * counters or banner fields. Rewarded outcomes are queued and delivered from FrameEnd, so a caller
 * does not get its answer inside ShowRewarded itself.
 */
#include "platform/ads/AdsService.h"

#include <memory>

#include "platform/core/EngineContext.h"
#include "platform/core/EngineSystem.h"

namespace platform {

namespace {

/// The service's per-engine state; pending callbacks run at the end of the next frame.
class AdsSystem final : public EngineSystem {
public:
    AdsService::Settings settings;
    AdsService::State state;
    std::vector<std::function<void()>> pending;
    std::vector<std::function<void()>> running;

    void FrameEnd() override {
        // Swapping first lets a callback request another video: its answer joins pending for a
        // later FrameEnd instead of growing the vector being looped over.
        running.swap(pending);
        for (auto& call : running) {
            try {
                call();
            } catch (const std::exception& e) {
                // A callback that throws a standard exception is reported, and the ones queued
                // after it still run.
                EngineContext::Current().errors().Report("AdsService", "Error", e.what());
            }
        }
        running.clear();
    }
};

AdsSystem& System() {
    EngineContext& engine = EngineContext::Current();
    // The system is created on first use and handed to the engine, which owns it from then on.
    if (auto* s = engine.FindSystem<AdsSystem>()) return *s;
    return *static_cast<AdsSystem*>(engine.AdoptSystem(std::make_unique<AdsSystem>()));
}

}  // namespace

void AdsService::Initialize() { ++System().state.initializeCalls; }

void AdsService::ShowBanner(BannerPosition position, BannerSize size) {
    State& s = System().state;
    s.bannerVisible = true;
    s.bannerPosition = position;
    s.bannerSize = size;
}

void AdsService::HideBanner() { System().state.bannerVisible = false; }

bool AdsService::IsInterstitialAvailable() { return System().settings.interstitialAvailable; }

void AdsService::ShowInterstitial() {
    if (IsInterstitialAvailable()) ++System().state.interstitialsShown;
}

bool AdsService::IsRewardedAvailable() { return System().settings.rewardedAvailable; }

void AdsService::ShowRewarded(std::function<void(bool)> onClosed) {
    AdsSystem& sys = System();
    // When unavailable, nothing is counted and the callback is dropped, not called with false.
    if (!sys.settings.rewardedAvailable) return;
    ++sys.state.rewardedShown;
    // The outcome is fixed at the time of the request; changing the setting afterwards does not
    // affect a queued answer.
    bool completed = sys.settings.rewardedCompletes;
    if (onClosed) sys.pending.push_back([onClosed, completed] { onClosed(completed); });
}

AdsService::Settings& AdsService::settings() { return System().settings; }
const AdsService::State& AdsService::state() { return System().state; }

}  // namespace platform
