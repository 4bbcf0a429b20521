/*
 * Keeps the state of the window and the system services, and turns system events into the
 * platform's own. PumpEvents drains SDL's queue, lets Handle update quit, pause and focus, and
 * then reads the window's size back; Present swaps the picture in and sleeps. The setters record a
 * request and touch SDL or the window only when IsOnDesktop. An offscreen platform counts as
 * having no desktop, although it does own a Window for its context.
 */
#include "engine/platform/Platform.h"

#include "engine/base/Log.h"
#include "engine/platform/Window.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <thread>

namespace halvorn {
namespace {

constexpr int LongestSwapInterval = 2;
/// A minimised window is never held back by the display, and would otherwise spin.
constexpr int PausedFrameRate = 20;

double SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

bool IsWebOrMailAddress(const std::string& url) {
    const bool printable = std::ranges::none_of(url, [](unsigned char letter) { return letter < ' '; });
    return printable && (url.starts_with("https://") || url.starts_with("http://") || url.starts_with("mailto:"));
}

} // namespace

Platform::Platform(PlatformOptions options)
    : _options(std::move(options)), _screenSize(glm::max(_options.Size, IVec2(1))) {
    // SDL turns SIGINT and SIGTERM into a quit event. A test or a tool should simply die of them.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, IsOnDesktop() ? "0" : "1");
    // Made after the hint is set, since starting SDL's video also starts its events, and the
    // signal handlers with them.
    if (CanDraw()) {
        _window = std::make_unique<Window>(_options);
    }
    if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) {
        throw std::runtime_error(std::string("The system's events cannot be read: ") + SDL_GetError());
    }
    if (IsOnDesktop()) {
        _screenSize = _window->PixelSize();
        // SDL holds the screen saver off by default; this brings it in line with
        // _keepsScreenAwake, which starts false.
        SDL_EnableScreenSaver();
    }
    _requestedMode = {_screenSize, 0};
}

Platform::~Platform() {
    // Closed by hand, since members are destroyed only after this body, when the events would
    // already have been let go.
    _window.reset();
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

void Platform::PumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        Handle(event);
        OnSystemEvent.Raise(event);
    }
    // The size is read once the queue is empty, so a burst of resize events ends in a single
    // change here.
    if (IsOnDesktop()) {
        SetScreenSize(_window->PixelSize());
    }
}

void Platform::Handle(const SDL_Event& event) {
    const bool fromWindow = event.type == SDL_WINDOWEVENT && IsOnDesktop();
    // The window part of the event union holds only for window events; 0 matches none of the
    // changes below.
    const auto change = static_cast<SDL_WindowEventID>(fromWindow ? event.window.event : 0);
    if (event.type == SDL_QUIT) {
        RequestQuit();
    } else if (event.type == SDL_APP_LOWMEMORY) {
        OnLowMemory.Raise();
    } else if (event.type == SDL_APP_WILLENTERBACKGROUND || change == SDL_WINDOWEVENT_MINIMIZED) {
        SetPaused(true);
    } else if (event.type == SDL_APP_DIDENTERFOREGROUND || change == SDL_WINDOWEVENT_RESTORED ||
               change == SDL_WINDOWEVENT_MAXIMIZED) {
        SetPaused(false);
    } else if (change == SDL_WINDOWEVENT_FOCUS_GAINED) {
        SetPaused(false);
        SetFocus(true);
    } else if (change == SDL_WINDOWEVENT_FOCUS_LOST) {
        SetFocus(false);
    }
}

void Platform::Present() {
    if (IsOnDesktop()) {
        _window->Swap();
        WaitForFrameCap();
    }
}

void Platform::WaitForFrameCap() {
    const int rate = _paused ? PausedFrameRate : _targetFrameRate;
    if (rate <= 0) {
        return;
    }
    // Deadlines follow one another, so that oversleeping is made up for; a late frame is not.
    const double now = SteadySeconds();
    // At 50 frames a second, a last deadline of 10.000 s and a time of 10.015 s give 10.020 s and
    // a sleep of 5 ms. At 10.100 s the deadline becomes 10.100 s, without a sleep.
    _nextFrameTime = std::max(_nextFrameTime + 1.0 / rate, now);
    std::this_thread::sleep_for(std::chrono::duration<double>(_nextFrameTime - now));
}

Vec2 Platform::WindowToScreen(Vec2 windowPoint) const {
    // An event names the pixel under the pointer by its top-left corner, which is also the bottom edge of the pixel
    // above it. Its centre is where it was drawn, so the row just below a widget does not count as the widget's.
    const Vec2 centre = windowPoint + Vec2(0.5f);
    // With a window of 800 x 600 units and 1600 x 1200 pixels, the point (10, 20) has its centre
    // at (10.5, 20.5), which is (21, 41) in pixels from the top and (21, 1159) from the bottom.
    const Vec2 pixels = IsOnDesktop() ? centre * Vec2(_screenSize) / Vec2(_window->Size()) : centre;
    return {pixels.x, static_cast<float>(_screenSize.y) - pixels.y};
}

float Platform::DotsPerInch() const {
    const float measured = IsOnDesktop() ? _window->DotsPerInch() : 0;
    return measured > 0 ? measured : std::max(_options.DotsPerInch, 1.0f);
}

DisplayMode Platform::DesktopMode() const {
    DisplayMode mode = IsOnDesktop() ? _window->DesktopMode() : DisplayMode{_options.Size, 0};
    if (mode.RefreshRate <= 0) {
        mode.RefreshRate = _options.RefreshRate;
    }
    return mode;
}

std::vector<DisplayMode> Platform::DisplayModes() const {
    std::vector<DisplayMode> modes = IsOnDesktop() ? _window->DisplayModes() : std::vector<DisplayMode>{};
    if (modes.empty()) {
        modes.push_back(DesktopMode());
    }
    return modes;
}

ScreenOrientation Platform::Orientation() const {
    if (!IsOnDesktop())
        return _options.Orientation;
    switch (SDL_GetDisplayOrientation(0)) {
    case SDL_ORIENTATION_PORTRAIT: return ScreenOrientation::Portrait;
    case SDL_ORIENTATION_PORTRAIT_FLIPPED: return ScreenOrientation::PortraitUpsideDown;
    case SDL_ORIENTATION_LANDSCAPE: return ScreenOrientation::LandscapeLeft;
    case SDL_ORIENTATION_LANDSCAPE_FLIPPED: return ScreenOrientation::LandscapeRight;
    default: return ScreenOrientation::Unknown;
    }
}

bool Platform::IsLandscape() const {
    const ScreenOrientation orientation = Orientation();
    return orientation == ScreenOrientation::LandscapeLeft || orientation == ScreenOrientation::LandscapeRight;
}

void Platform::SetResolution(int width, int height, bool fullScreen, int refreshRate) {
    _requestedMode = {glm::max(IVec2(width, height), IVec2(1)), refreshRate};
    _fullScreen = fullScreen;
    if (!IsOnDesktop()) {
        return;
    }
    if (fullScreen) {
        _window->ShowFullScreen(_requestedMode);
    } else {
        _window->ShowWindowed(_requestedMode.Size);
    }
    // The window may not get the size asked for, as ShowWindowed shrinks it to fit the desktop, so
    // the real one is read back.
    SetScreenSize(_window->PixelSize());
}

void Platform::Resize(IVec2 size) {
    if (IsOnDesktop()) {
        SetResolution(size.x, size.y, false);
    } else {
        SetScreenSize(glm::max(size, IVec2(1)));
    }
}

void Platform::SetScreenSize(IVec2 size) {
    // Stored before the event is raised, so that a listener asking for ScreenSize gets the new
    // one. An unchanged size raises nothing.
    if (std::exchange(_screenSize, size) != size) {
        OnScreenResized.Raise(size);
    }
}

void Platform::SetSwapInterval(int refreshes) {
    _swapInterval = std::clamp(refreshes, 0, LongestSwapInterval);
    if (IsOnDesktop() && SDL_GL_SetSwapInterval(_swapInterval) != 0) {
        // Where an interval of 2 is refused, 1 is tried, while SwapInterval goes on answering 2.
        SDL_GL_SetSwapInterval(std::min(_swapInterval, 1));
    }
}

void Platform::SetFocus(bool hasFocus) {
    if (std::exchange(_hasFocus, hasFocus) != hasFocus) {
        OnFocusChanged.Raise(hasFocus);
    }
}

void Platform::SetPaused(bool paused) {
    // Minimising and going to the background both lead here; the second of them finds the state
    // unchanged and raises nothing.
    if (std::exchange(_paused, paused) != paused) {
        OnPauseChanged.Raise(paused);
    }
}

void Platform::SetCursorVisible(bool visible) {
    _cursorVisible = visible;
    if (IsOnDesktop()) {
        SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
    }
}

void Platform::SetCursorLockState(CursorLock lock) {
    _cursorLock = lock;
    if (IsOnDesktop()) {
        _window->ConfineCursor(lock == CursorLock::Confined);
    }
}

void Platform::SetKeepScreenAwake(bool awake) {
    _keepsScreenAwake = awake;
    if (IsOnDesktop()) {
        awake ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
    }
}

int Platform::MemoryMegabytes() const {
    return IsOnDesktop() ? SDL_GetSystemRAM() : _options.MemoryMegabytes;
}

bool Platform::OpenUrl(const std::string& url) {
    if (!IsWebOrMailAddress(url)) {
        Log::Warning("\"{}\" is not a web or mail address, and is not opened", url);
        return false;
    }
    // Without a window no program is started, but the address still counts as opened. A failed
    // attempt is not recorded.
    if (IsOnDesktop() && SDL_OpenURL(url.c_str()) != 0) {
        Log::Warning("Could not open {}: {}", url, SDL_GetError());
        return false;
    }
    _openedUrls.push_back(url);
    return true;
}

} // namespace halvorn
