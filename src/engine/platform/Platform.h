#pragma once

#include "engine/base/Event.h"
#include "engine/base/Singleton.h"
#include "engine/math/Vector.h"

#include <memory>
#include <string>
#include <vector>

union SDL_Event;

namespace halvorn {

class Window;

/// Where the picture goes.
enum class DisplayKind {
    Window,    ///< A window on the desktop.
    Offscreen, ///< Drawn, but only for screenshots. Needs no display.
    Headless,  ///< Nothing is drawn.
};

/// A size and refresh rate that the display can show.
struct DisplayMode {
    IVec2 Size{0, 0};
    int RefreshRate = 0;

    bool operator==(const DisplayMode&) const = default;
};

enum class CursorLock { Free, Confined };

/// Which way up the display is turned. Desktops mostly do not say.
enum class ScreenOrientation { Unknown, Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };

/// The machine that the application is given. Without a window, the figures here stand in for a real display's.
struct PlatformOptions {
    DisplayKind Display = DisplayKind::Headless;
    std::string Title;
    IVec2 Size{1280, 720};
    float DotsPerInch = 96;
    int RefreshRate = 60;
    int MemoryMegabytes = 8192;
    ScreenOrientation Orientation = ScreenOrientation::Unknown;
};

/// The window, the display it is on, and the few services that the game asks of the operating system. Without a
/// window every request is still recorded and can be read back, but nothing outside the process is touched.
class Platform : public Singleton<Platform> {
public:
    /// Throws std::runtime_error, with one line for the user, when there is no display or no OpenGL ES 3.
    explicit Platform(PlatformOptions options = {});
    ~Platform();

    /// Reads the system's pending events and raises the events below. Called first in every frame.
    void PumpEvents();
    /// Shows the finished picture, then sleeps as long as the frame cap asks. Does nothing without a window.
    void Present();

    DisplayKind Display() const { return _options.Display; }
    bool CanDraw() const { return _options.Display != DisplayKind::Headless; }

    /// The size of the picture in pixels; never zero.
    IVec2 ScreenSize() const { return _screenSize; }
    /// Turns a pointer position of a system event (window units, y down) into screen pixels (y up), at the centre of
    /// the pixel that it names.
    Vec2 WindowToScreen(Vec2 windowPoint) const;
    /// Never zero.
    float DotsPerInch() const;
    /// The display's own size and refresh rate.
    DisplayMode DesktopMode() const;
    /// What the display offers, smallest first.
    std::vector<DisplayMode> DisplayModes() const;

    /// Resizes the window or changes the display's mode. A refresh rate of 0 or less means any. Without a window
    /// the request is recorded and the screen keeps its size.
    void SetResolution(int width, int height, bool fullScreen, int refreshRate = 0);
    DisplayMode RequestedMode() const { return _requestedMode; }
    ScreenOrientation Orientation() const;
    bool IsLandscape() const;
    /// Turns a display without a window, as a user turning a phone would.
    void SetOrientation(ScreenOrientation orientation) { _options.Orientation = orientation; }
    bool IsFullScreen() const { return _fullScreen; }
    /// Resizes the screen as a user dragging the window's edge would.
    void Resize(IVec2 size);

    /// How many display refreshes each frame waits for: 0, 1 or 2.
    int SwapInterval() const { return _swapInterval; }
    void SetSwapInterval(int refreshes);
    /// The frame cap; 0 or less for none.
    int TargetFrameRate() const { return _targetFrameRate; }
    void SetTargetFrameRate(int framesPerSecond) { _targetFrameRate = framesPerSecond; }

    bool HasFocus() const { return _hasFocus; }
    /// Records a change of focus and raises its event. The window calls it; so may a test.
    void SetFocus(bool hasFocus);

    bool IsCursorVisible() const { return _cursorVisible; }
    void SetCursorVisible(bool visible);
    CursorLock CursorLockState() const { return _cursorLock; }
    void SetCursorLockState(CursorLock lock);

    bool KeepsScreenAwake() const { return _keepsScreenAwake; }
    void SetKeepScreenAwake(bool awake);
    int MemoryMegabytes() const;

    /// Opens a web or mail address in the user's own program, without a shell. Any other address is refused.
    bool OpenUrl(const std::string& url);
    const std::vector<std::string>& OpenedUrls() const { return _openedUrls; }

    /// Asks the application to end after this frame. Closing the window, SIGINT and SIGTERM do the same.
    void RequestQuit() { _quitRequested = true; }
    bool IsQuitRequested() const { return _quitRequested; }

    /// Every system event, after the platform has taken what it needs from it.
    Event<const SDL_Event&> OnSystemEvent;
    Event<IVec2> OnScreenResized;
    Event<bool> OnFocusChanged;
    /// True when the application is minimised or sent to the background, false when it returns.
    Event<bool> OnPauseChanged;
    Event<> OnLowMemory;

private:
    void Handle(const SDL_Event& event);
    void SetScreenSize(IVec2 size);
    void SetPaused(bool paused);
    void WaitForFrameCap();
    bool IsOnDesktop() const { return _options.Display == DisplayKind::Window; }

    PlatformOptions _options;
    std::unique_ptr<Window> _window;
    IVec2 _screenSize{};
    DisplayMode _requestedMode;
    bool _fullScreen = false;
    int _swapInterval = 0;
    int _targetFrameRate = 0;
    double _nextFrameTime = 0;
    bool _hasFocus = true;
    bool _paused = false;
    bool _cursorVisible = true;
    CursorLock _cursorLock = CursorLock::Free;
    bool _keepsScreenAwake = false;
    bool _quitRequested = false;
    std::vector<std::string> _openedUrls;
};

} // namespace halvorn
