/*
 * Static accessors for cursor, screen, quality and application settings, all backed by the one
 * DisplayState of the current engine context. The state is looked up on each call, so nothing here
 * holds data of its own. Most setters store the value as given; the resolution and quality setters
 * also apply limits.
 */
#include "platform/display/Display.h"

#include <algorithm>

#include "platform/core/EngineContext.h"
#include "platform/display/DisplayState.h"

namespace platform {

namespace {
DisplayState& State() { return EngineContext::Current().State<DisplayState>(); }
}  // namespace

CursorLockMode Cursor::lockState() { return State().cursorLock; }
void Cursor::setLockState(CursorLockMode mode) { State().cursorLock = mode; }
bool Cursor::visible() { return State().cursorVisible; }
void Cursor::setVisible(bool visible) { State().cursorVisible = visible; }

int Screen::width() { return State().screenWidth; }
int Screen::height() { return State().screenHeight; }

void Screen::SetResolution(int width, int height, bool fullScreen) {
    DisplayState& s = State();
    s.resolutionRequests.push_back({width, height, fullScreen});
    // Keep the history short: only the newest request matters to the window.
    if (s.resolutionRequests.size() > 16) s.resolutionRequests.erase(s.resolutionRequests.begin());
    // Headless there is no window to carry out the request, so the size changes at once; a zero or
    // negative size is recorded but leaves the screen size alone.
    if (EngineContext::Current().settings().headless && width > 0 && height > 0) {
        s.screenWidth = width;
        s.screenHeight = height;
    }
}

// The pointer leads into the request history, so use it before the next SetResolution, which may
// move or erase entries.
const ResolutionRequest* Screen::lastResolutionRequest() {
    const auto& r = State().resolutionRequests;
    return r.empty() ? nullptr : &r.back();
}

int Screen::sleepTimeout() { return State().sleepTimeout; }
void Screen::setSleepTimeout(int seconds) { State().sleepTimeout = seconds; }

int QualitySettings::GetQualityLevel() { return State().qualityLevel; }
void QualitySettings::SetQualityLevel(int level) {
    DisplayState& s = State();
    // With three names the last index is 2, so level 7 becomes 2 and -1 becomes 0. With no names
    // it is -1, and the max below keeps the upper bound of clamp from falling under the lower one.
    int last = static_cast<int>(s.qualityNames.size()) - 1;
    s.qualityLevel = std::clamp(level, 0, std::max(last, 0));
}
const std::vector<std::string>& QualitySettings::names() { return State().qualityNames; }

int Application::targetFrameRate() { return State().targetFrameRate; }
void Application::setTargetFrameRate(int fps) { State().targetFrameRate = fps; }
const std::string& Application::productName() { return State().device.productName; }
const std::string& Application::version() { return State().device.version; }

const DeviceInfo& SystemInfo::device() { return State().device; }

}  // namespace platform
