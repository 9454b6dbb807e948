#pragma once
#include <string>
#include <vector>

namespace platform {

enum class CursorLockMode { None = 0, Locked = 1, Confined = 2 };

/// What the device reports about itself.
struct DeviceInfo {
    std::string productName = "Quillmoor";
    std::string version = "0.1.0";
    std::string deviceType = "Desktop";  ///< "Desktop" or "Handheld"
    std::string deviceName = "localhost";
    std::string processor = "Unknown";
    std::string graphicsDeviceName = "None";  ///< "None" headless
    int systemMemoryMB = 0;
    std::string operatingSystem = "Unknown";
};

/// A resolution change asked for by the game, applied by the window when there is one.
struct ResolutionRequest {
    int width = 0;   ///< pixels
    int height = 0;  ///< pixels
    bool fullScreen = true;
};

/// Engine-wide display state: kept across scene loads.
struct DisplayState {
    CursorLockMode cursorLock = CursorLockMode::None;
    bool cursorVisible = true;
    int screenWidth = 1920;                             ///< pixels
    int screenHeight = 1080;                            ///< pixels
    std::vector<ResolutionRequest> resolutionRequests;  ///< in the order asked, newest last
    int sleepTimeout = -2;                              ///< seconds; -1 never sleep, -2 system setting
    std::vector<std::string> qualityNames = {"Low", "Medium", "High"};
    int qualityLevel = 2;
    int targetFrameRate = -1;  ///< frames per second; -1 platform default
    DeviceInfo device;
};

}  // namespace platform
