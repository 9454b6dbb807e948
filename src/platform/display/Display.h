#pragma once
#include <string>
#include <vector>

#include "platform/display/DisplayState.h"

namespace platform {

struct Cursor {
    static CursorLockMode lockState();
    static void setLockState(CursorLockMode mode);
    static bool visible();
    static void setVisible(bool visible);
};

struct Screen {
    static int width();
    static int height();
    /// Kept and applied by the window; headless the screen size follows the request.
    static void SetResolution(int width, int height, bool fullScreen);
    static const ResolutionRequest* lastResolutionRequest();
    /// Seconds; `SleepTimeout::NeverSleep` (-1) keeps the screen on.
    static int sleepTimeout();
    static void setSleepTimeout(int seconds);
};

struct SleepTimeout {
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;
};

struct QualitySettings {
    static int GetQualityLevel();
    /// Clamped to the named levels.
    static void SetQualityLevel(int level);
    static const std::vector<std::string>& names();
};

struct Application {
    static int targetFrameRate();
    static void setTargetFrameRate(int fps);
    static const std::string& productName();
    static const std::string& version();
};

struct SystemInfo {
    static const DeviceInfo& device();
};

}  // namespace platform
