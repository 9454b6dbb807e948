#pragma once
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/input/KeyCode.h"
#include "platform/math/Vector2.h"

namespace platform {

struct DeviceInfo;

/// No display to open a window on (or no OpenGL 3.3 there); the message says why.
class DisplayUnavailable : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// What the window reports while its events are pumped. Positions are fractions of the window
/// (0..1, origin at the bottom-left); mouse motion is window pixels, y up.
class WindowEvents {
public:
    virtual ~WindowEvents() = default;
    virtual void OnQuit() {}
    virtual void OnKey(KeyCode /*key*/, bool /*down*/) {}
    virtual void OnMouseMotion(Vector2 /*position*/, Vector2 /*delta*/) {}
    virtual void OnMouseButton(KeyCode /*button*/, bool /*down*/, Vector2 /*position*/) {}
    virtual void OnWheel(float /*steps*/) {}
    /// `phase`: 0 down, 1 moved, 2 up. `finger` is unique while the finger is down.
    virtual void OnFinger(std::int64_t /*finger*/, int /*phase*/, Vector2 /*position*/) {}
    virtual void OnFocusLost() {}
};

struct WindowSettings {
    std::string title = "Quillmoor";
    int width = 1280;  ///< pixels
    int height = 720;  ///< pixels
    bool visible = true;
};

/// An SDL2 window with an OpenGL 3.3 core context. SDL and GL stay inside the source file.
class Window {
public:
    /// Throws DisplayUnavailable when there is no display (SDL would fall back to an invisible
    /// off-screen driver; that counts as none unless SDL_VIDEODRIVER asks for it) or no GL 3.3.
    explicit Window(const WindowSettings& settings = {});
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    void PumpEvents(WindowEvents& sink);
    void Swap();

    /// The size of the GL drawable, pixels.
    int drawableWidth() const;
    int drawableHeight() const;
    /// Window coordinates to drawable pixels (they differ on high-density screens).
    float pixelScale() const;

    /// Relative mouse mode: the cursor is hidden and held, motion keeps coming.
    void SetMouseCaptured(bool captured);
    void SetCursorVisible(bool visible);
    /// Keeps the cursor inside the window without capturing it.
    void SetCursorConfined(bool confined);
    void SetFullScreen(bool fullScreen);
    void SetSize(int width, int height);
    /// Swap interval: true waits for the display's refresh.
    void SetVSync(bool on);

    /// "llvmpipe (LLVM ...)" and the like.
    std::string RendererName() const;
    std::string VideoDriver() const;
    /// Fills in the graphics device, processor, memory and operating system.
    void Describe(DeviceInfo& device) const;

    /// Writes RGBA rows (top row first) as a PNG; throws std::runtime_error naming the path.
    static void SavePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
