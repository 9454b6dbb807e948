#pragma once
#include <vector>

#include "platform/render/HudText.h"

namespace platform {

class DrawList;

/// The window's stand-in for adverts: a grey placeholder where the advert service shows a
/// banner, and a full-screen one for a moment after each interstitial or rewarded video, so a
/// tester sees when the game asks for them. Sizes are the usual advert sizes on a 720-pixel-high
/// screen, scaled to the screen.
class AdvertOverlay {
public:
    static constexpr float kFullScreenSeconds = 1.5f;

    /// Follows the advert service's state over `deltaTime` seconds of real time.
    void Update(float deltaTime);
    void Draw(float screenWidth, float screenHeight, DrawList& out, HudText& text);
    bool fullScreenShowing() const { return fullScreenLeft_ > 0; }

private:
    int interstitials_ = -1, rewarded_ = -1;  // counts last seen; -1 before the first look
    float fullScreenLeft_ = 0;
    std::vector<TextQuad> quads_;
};

}  // namespace platform
