/*
 * Opens an SDL window with an OpenGL context and turns SDL's events into calls on a WindowEvents
 * sink. The constructor goes from hints to video start-up, driver check, GL attributes, window and
 * context, and throws DisplayUnavailable at the first step that fails. After that, PumpEvents
 * empties the event queue, translating keys, buttons and positions through the helpers above it,
 * and Swap shows the drawn frame. The handles live in Impl, while SDL's video system is shared by
 * all windows and outlives them.
 */
#include "platform/window/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <stb/stb_image_write.h>

#include <cstdlib>
#include <cstring>

#include "platform/display/DisplayState.h"

namespace platform {

namespace {

struct ScanKey {
    SDL_Scancode scancode;
    KeyCode key;
};

// By position, not by the layout's letters: WASD stays under the left hand on every keyboard.
constexpr ScanKey kScanKeys[] = {
    {SDL_SCANCODE_BACKSPACE, KeyCode::Backspace}, {SDL_SCANCODE_TAB, KeyCode::Tab},
    {SDL_SCANCODE_RETURN, KeyCode::Return},       {SDL_SCANCODE_KP_ENTER, KeyCode::Return},
    {SDL_SCANCODE_ESCAPE, KeyCode::Escape},       {SDL_SCANCODE_SPACE, KeyCode::Space},
    {SDL_SCANCODE_UP, KeyCode::UpArrow},          {SDL_SCANCODE_DOWN, KeyCode::DownArrow},
    {SDL_SCANCODE_RIGHT, KeyCode::RightArrow},    {SDL_SCANCODE_LEFT, KeyCode::LeftArrow},
    {SDL_SCANCODE_RSHIFT, KeyCode::RightShift},   {SDL_SCANCODE_LSHIFT, KeyCode::LeftShift},
    {SDL_SCANCODE_RCTRL, KeyCode::RightControl},  {SDL_SCANCODE_LCTRL, KeyCode::LeftControl},
    {SDL_SCANCODE_RALT, KeyCode::RightAlt},       {SDL_SCANCODE_LALT, KeyCode::LeftAlt},
};

// Letters, the digits 1 to 9 and F1 to F12 run in sequence in SDL, so an offset from the first one
// is enough: SDL_SCANCODE_D is 3 past A and gives KeyCode::A + 3. This relies on KeyCode keeping
// the same runs in the same order.
KeyCode FromScancode(SDL_Scancode s) {
    if (s >= SDL_SCANCODE_A && s <= SDL_SCANCODE_Z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (s - SDL_SCANCODE_A));
    if (s >= SDL_SCANCODE_1 && s <= SDL_SCANCODE_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + (s - SDL_SCANCODE_1));
    // SDL places 0 after 9, not before 1, so it falls outside the digit run and needs its own
    // case.
    if (s == SDL_SCANCODE_0) return KeyCode::Alpha0;
    if (s >= SDL_SCANCODE_F1 && s <= SDL_SCANCODE_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (s - SDL_SCANCODE_F1));
    // Two scancodes may share a key, as both Enter keys do. Whatever is in neither a run nor the
    // table becomes KeyCode::None.
    for (const ScanKey& k : kScanKeys)
        if (k.scancode == s) return k.key;
    return KeyCode::None;
}

// SDL numbers the middle button 2 and the right one 3, while here right is Mouse1 and middle
// Mouse2, so an offset would swap them.
KeyCode FromMouseButton(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return KeyCode::Mouse0;
        case SDL_BUTTON_RIGHT:
            return KeyCode::Mouse1;
        case SDL_BUTTON_MIDDLE:
            return KeyCode::Mouse2;
        case SDL_BUTTON_X1:
            return KeyCode::Mouse3;
        case SDL_BUTTON_X2:
            return KeyCode::Mouse4;
        default:
            return KeyCode::None;
    }
}

// Compares the whole variable, ignoring case: "Dummy" asks for "dummy", but a comma-separated list
// holding it does not.
bool AskedForDriver(const char* driver) {
    const char* wanted = std::getenv("SDL_VIDEODRIVER");
    return wanted != nullptr && SDL_strcasecmp(wanted, driver) == 0;
}

/// SDL's video starts once and stays up until the process ends: shutting it down unloads the GL
/// driver, whose remaining allocations would then show up as leaks in sanitizer builds, and a
/// second window (tests, tools) would pay the driver's start-up again. The OS reclaims it at exit.
bool StartVideo(std::string& error) {
    static bool started = false;
    if (started) return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = SDL_GetError();
        return false;
    }
    // Set only after success, so the next window tries again when this start failed.
    started = true;
    return true;
}

}  // namespace

// Owns both handles. If the Window constructor throws halfway, this already built member is still
// destroyed, and the null checks let it free just what was made. The context goes before the
// window it was created for.
struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;

    ~Impl() {
        if (context != nullptr) SDL_GL_DeleteContext(context);
        if (window != nullptr) SDL_DestroyWindow(window);
    }

    // Maps a pixel's centre to a fraction of the window and turns y upwards. In a 100 x 50 window,
    // pixel (0, 49) at the bottom-left gives (0.005, 0.01), and (99, 0) gives (0.995, 0.99). It
    // divides by the window size, not the drawable size, because SDL's mouse events use window
    // coordinates. A window without area gives a default Vector2 instead of a division by zero.
    Vector2 ToBottomLeft(int x, int y) const {
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        if (w <= 0 || h <= 0) return {};
        return {(static_cast<float>(x) + 0.5f) / static_cast<float>(w),
                1.0f - (static_cast<float>(y) + 0.5f) / static_cast<float>(h)};
    }
};

Window::Window(const WindowSettings& settings) : impl_(std::make_unique<Impl>()) {
    // Touch and mouse arrive separately; synthesised copies would count every tap twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    // Without a Wayland session its client library would print an error of its own before SDL
    // moves on to X11; skip it so "no display" stays the one line said.
    if (std::getenv("SDL_VIDEODRIVER") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr)
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,kmsdrm,offscreen,dummy");
    std::string error;
    if (!StartVideo(error)) throw DisplayUnavailable(error);
    const char* driver = SDL_GetCurrentVideoDriver();
    // Runs for each window, since StartVideo returns early once video is up and would not notice a
    // hidden driver chosen earlier.
    for (const char* hidden : {"offscreen", "dummy"})
        if (driver != nullptr && SDL_strcasecmp(driver, hidden) == 0 && !AskedForDriver(hidden))
            throw DisplayUnavailable("no display (SDL found only its \"" + std::string(driver) + "\" driver)");

    // SDL reads these attributes while creating the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (!settings.visible) flags |= SDL_WINDOW_HIDDEN;
    impl_->window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     settings.width, settings.height, flags);
    if (impl_->window == nullptr) throw DisplayUnavailable(std::string("cannot open a window: ") + SDL_GetError());
    impl_->context = SDL_GL_CreateContext(impl_->window);
    if (impl_->context == nullptr)
        throw DisplayUnavailable(std::string("no OpenGL 3.3 core context: ") + SDL_GetError());
    SDL_GL_MakeCurrent(impl_->window, impl_->context);
    // epoxy asks the current context for its version, hence the MakeCurrent first. It returns ten
    // times the major number plus the minor, so 3.3 is 33.
    if (epoxy_gl_version() < 33) throw DisplayUnavailable("OpenGL 3.3 or newer is needed");
}

Window::~Window() = default;

// Calls the sink directly, in queue order, and returns once the queue is empty. Event types
// without a case are dropped.
void Window::PumpEvents(WindowEvents& sink) {
    SDL_Event e;
    while (SDL_PollEvent(&e) != 0) {
        switch (e.type) {
            case SDL_QUIT:
                sink.OnQuit();
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                // Auto-repeat is filtered out, so holding a key gives one press. Keys without a
                // mapping still reach the sink, as KeyCode::None.
                if (e.key.repeat == 0) sink.OnKey(FromScancode(e.key.keysym.scancode), e.type == SDL_KEYDOWN);
                break;
            case SDL_MOUSEMOTION:
                // Skips mouse events SDL made from touches, which also arrive as finger events.
                // SDL counts y downwards, so moving up by 5 pixels comes as yrel -5 and is passed
                // on as +5.
                if (e.motion.which != SDL_TOUCH_MOUSEID)
                    sink.OnMouseMotion(impl_->ToBottomLeft(e.motion.x, e.motion.y),
                                       {static_cast<float>(e.motion.xrel), static_cast<float>(-e.motion.yrel)});
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (e.button.which != SDL_TOUCH_MOUSEID)
                    sink.OnMouseButton(FromMouseButton(e.button.button), e.type == SDL_MOUSEBUTTONDOWN,
                                       impl_->ToBottomLeft(e.button.x, e.button.y));
                break;
            case SDL_MOUSEWHEEL: {
                float steps = e.wheel.preciseY;
                // With flipped ("natural") scrolling SDL reports the opposite sign; negating it
                // gives the sink the same direction on either setting, so a flipped 1.5 becomes
                // -1.5.
                if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) steps = -steps;
                sink.OnWheel(steps);
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                int phase = e.type == SDL_FINGERDOWN ? 0 : (e.type == SDL_FINGERMOTION ? 1 : 2);
                // Finger positions are already fractions of the window, measured from the top, so
                // only y is turned: 0.25 becomes 0.75.
                sink.OnFinger(static_cast<std::int64_t>(e.tfinger.fingerId), phase, {e.tfinger.x, 1.0f - e.tfinger.y});
                break;
            }
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) sink.OnFocusLost();
                break;
            default:
                break;
        }
    }
}

void Window::Swap() { SDL_GL_SwapWindow(impl_->window); }

int Window::drawableWidth() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(impl_->window, &w, &h);
    return w;
}

int Window::drawableHeight() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(impl_->window, &w, &h);
    return h;
}

// A 1280-wide window with a 2560-pixel drawable gives 2. Only widths are compared, and a zero
// width gives 1 rather than dividing by zero.
float Window::pixelScale() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(impl_->window, &w, &h);
    return w > 0 ? static_cast<float>(drawableWidth()) / static_cast<float>(w) : 1.0f;
}

void Window::SetMouseCaptured(bool captured) { SDL_SetRelativeMouseMode(captured ? SDL_TRUE : SDL_FALSE); }
void Window::SetCursorVisible(bool visible) { SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE); }
void Window::SetCursorConfined(bool confined) { SDL_SetWindowGrab(impl_->window, confined ? SDL_TRUE : SDL_FALSE); }

void Window::SetFullScreen(bool fullScreen) {
    // The desktop's own mode: no mode switch, the game's resolution is scaled to it instead.
    SDL_SetWindowFullscreen(impl_->window, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void Window::SetSize(int width, int height) {
    // A zero or negative size is ignored and the window keeps the one it has.
    if (width > 0 && height > 0) SDL_SetWindowSize(impl_->window, width, height);
}

void Window::SetVSync(bool on) { SDL_GL_SetSwapInterval(on ? 1 : 0); }

std::string Window::RendererName() const {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // glGetString returns null on an error, and a std::string must not be built from null.
    return name != nullptr ? name : "Unknown";
}

std::string Window::VideoDriver() const {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver != nullptr ? driver : "";
}

// Writes these five fields and leaves the rest of `device` as it was. The processor text is a
// count of logical cores, such as "8 cores".
void Window::Describe(DeviceInfo& device) const {
    device.deviceType = "Desktop";
    device.graphicsDeviceName = RendererName();
    device.processor = std::to_string(SDL_GetCPUCount()) + " cores";
    device.systemMemoryMB = SDL_GetSystemRAM();
    device.operatingSystem = SDL_GetPlatform();
}

void Window::SavePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba) {
    // The rows must be packed without padding: 2 x 2 pixels need exactly 16 bytes, 8 to a row.
    // Widening to size_t before multiplying keeps a large image from overflowing int in this
    // check.
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4)
        throw std::runtime_error(path + ": nothing to save");
    if (stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4) == 0)
        throw std::runtime_error(path + ": cannot be written");
}

}  // namespace platform
