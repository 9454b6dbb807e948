/*
 * Draws placeholders from the advert service's public state. Update compares the service's running
 * counts with those it saw last and starts a countdown when either has grown; Draw then paints the
 * banner and, while the countdown lasts, a full-screen panel. Update has to run regularly for new
 * adverts to be noticed.
 */
#include "platform/ads/AdvertOverlay.h"

#include <algorithm>

#include "platform/ads/AdsService.h"
#include "platform/render/DrawList.h"

namespace platform {

namespace {

struct BannerBox {
    float width, height;  // pixels on a 720-pixel-high screen; width 0: the full width
};

BannerBox SizeOf(BannerSize size) {
    switch (size) {
        case BannerSize::Banner:
            return {320, 50};
        case BannerSize::SmartBanner:
            return {0, 50};
        case BannerSize::MediumRectangle:
            return {300, 250};
        case BannerSize::Leaderboard:
            return {728, 90};
    }
    // Reached only for a value outside the enum; it gets the plain banner's size.
    return {320, 50};
}

/// Where a w x h box sits for a position: fractions of the free space, x from the left, y from the bottom.
void Place(BannerPosition p, float& fx, float& fy) {
    switch (p) {
        case BannerPosition::Top:
            fx = 0.5f, fy = 1;
            break;
        case BannerPosition::Bottom:
            fx = 0.5f, fy = 0;
            break;
        case BannerPosition::TopLeft:
            fx = 0, fy = 1;
            break;
        case BannerPosition::TopRight:
            fx = 1, fy = 1;
            break;
        case BannerPosition::BottomLeft:
            fx = 0, fy = 0;
            break;
        case BannerPosition::BottomRight:
            fx = 1, fy = 0;
            break;
        case BannerPosition::Center:
            fx = 0.5f, fy = 0.5f;
            break;
    }
}

}  // namespace

void AdvertOverlay::Update(float dt) {
    const AdsService::State& s = AdsService::state();
    // A stored -1 means no earlier look, so adverts counted before the first Update do not trigger
    // the panel. Later, going from 2 to 3 does.
    bool shown = (interstitials_ >= 0 && s.interstitialsShown > interstitials_) ||
                 (rewarded_ >= 0 && s.rewardedShown > rewarded_);
    interstitials_ = s.interstitialsShown;
    rewarded_ = s.rewardedShown;
    // A new advert restarts the full 1.5 seconds, even during a countdown. Otherwise time runs
    // down to zero at the lowest: 1.5 with a dt of 0.5 leaves 1.0. A negative dt counts as zero.
    fullScreenLeft_ = shown ? kFullScreenSeconds : std::max(0.0f, fullScreenLeft_ - std::max(dt, 0.0f));
}

void AdvertOverlay::Draw(float w, float h, DrawList& out, HudText& text) {
    const AdsService::State& s = AdsService::state();
    const Color panel{0.35f, 0.35f, 0.38f, 0.95f};
    const Color ink{0.9f, 0.9f, 0.9f, 1};
    // Text is laid out relative to the box, so each quad is shifted by the box's corner before
    // drawing.
    auto label = [&](float x0, float y0, float x1, float y1, float size) {
        quads_.clear();
        text.Build(this, "Advert", size, x1 - x0, y1 - y0, TextAlignment::MiddleCenter, ink, quads_);
        for (const TextQuad& q : quads_)
            out.AddQuad(x0 + q.x0, y0 + q.y0, x0 + q.x1, y0 + q.y1, q.u0, q.v0, q.u1, q.v1, q.color,
                        HudTexture::Glyphs);
    };
    if (s.bannerVisible) {
        float scale = h / 720.0f;
        BannerBox box = SizeOf(s.bannerSize);
        // Both sides are capped at the screen. On a 1920 x 1080 screen the scale is 1.5, so a
        // leaderboard becomes 1092 x 135.
        float bw = box.width > 0 ? std::min(box.width * scale, w) : w, bh = std::min(box.height * scale, h);
        float fx = 0.5f, fy = 0;
        Place(s.bannerPosition, fx, fy);
        // Only the free space is shared out, which keeps the box on screen: that leaderboard at
        // Top starts at x = (1920 - 1092) * 0.5 = 414 and y = 1080 - 135 = 945.
        float x0 = (w - bw) * fx, y0 = (h - bh) * fy;
        out.AddRect(x0, y0, x0 + bw, y0 + bh, panel);
        label(x0, y0, x0 + bw, y0 + bh, bh * 0.45f);
    }
    // Added after the banner so that the full-screen panel lies over it.
    if (fullScreenShowing()) {
        out.AddRect(0, 0, w, h, panel);
        label(0, 0, w, h, h * 0.08f);
    }
}

}  // namespace platform
