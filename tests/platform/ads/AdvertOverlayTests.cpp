/*
 * Checks the placeholder adverts the overlay draws from the state of AdsService. Tests change the
 * service through its static calls, let the overlay update and draw, then read the box back from
 * the draw list. The list keeps its quads between draws, so it is cleared before the next box is
 * read.
 */
#include <gtest/gtest.h>

#include <array>

#include "platform/ads/AdsService.h"
#include "platform/ads/AdvertOverlay.h"
#include "platform/render/DrawList.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

class AdvertOverlayTests : public test_support::EngineFixture {
protected:
    /// The first quad's corners: the placeholder's box.
    std::array<float, 4> Box() const {
        // Vertices 0 and 2 are opposite corners, giving left, bottom, right, top. At least one
        // quad must have been drawn, or the indexing runs past the end.
        const auto& v = list.vertices();
        return {v[0].x, v[0].y, v[2].x, v[2].y};
    }
    AdvertOverlay overlay;
    HudText text;
    DrawList list;
};

TEST_F(AdvertOverlayTests, ABannerIsDrawnWhereAndAsLargeAsTheServiceShowsIt) {
    overlay.Update(0.016f);
    overlay.Draw(1280, 720, list, text);
    EXPECT_TRUE(list.empty());
    AdsService::ShowBanner(BannerPosition::Bottom, BannerSize::SmartBanner);
    overlay.Draw(1280, 720, list, text);
    EXPECT_EQ(Box(), (std::array<float, 4>{0, 0, 1280, 50}));
    list.Clear();
    AdsService::ShowBanner(BannerPosition::TopRight, BannerSize::Banner);
    overlay.Draw(1280, 720, list, text);
    // y grows upward: a 320 by 50 banner at the top right of 1280 by 720 starts at 1280 - 320 =
    // 960 and 720 - 50 = 670.
    EXPECT_EQ(Box(), (std::array<float, 4>{960, 670, 1280, 720}));
    list.Clear();
    AdsService::HideBanner();
    overlay.Draw(1280, 720, list, text);
    EXPECT_TRUE(list.empty());
}

TEST_F(AdvertOverlayTests, AnInterstitialCoversTheScreenForAMoment) {
    overlay.Update(0.016f);
    AdsService::ShowInterstitial();
    // The overlay picks up the interstitial in Update, so the showing is checked after this call.
    overlay.Update(0.016f);
    EXPECT_TRUE(overlay.fullScreenShowing());
    overlay.Draw(800, 600, list, text);
    EXPECT_EQ(Box(), (std::array<float, 4>{0, 0, 800, 600}));
    overlay.Update(AdvertOverlay::kFullScreenSeconds);
    EXPECT_FALSE(overlay.fullScreenShowing());
}

}  // namespace
