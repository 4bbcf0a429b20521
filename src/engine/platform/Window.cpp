#include "engine/platform/Window.h"

#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>
#include <string_view>
#include <tuple>

#ifdef __SANITIZE_ADDRESS__
// The graphics driver keeps some memory for good. Were it unloaded, that would be reported as leaked.
extern "C" int dlclose(void*) {
    return 0;
}
#endif

namespace halvorn {
namespace {

constexpr IVec2 SmallestWindow{640, 360};
/// The share of the desktop that a window may take, which leaves room for its frame and the task bar.
constexpr float LargestWindowShare = 0.9f;

[[noreturn]] void Fail(std::string_view what) {
    throw std::runtime_error(fmt::format("{} ({})", what, SDL_GetError()));
}

/// SDL falls back on these drivers when it finds no display; a game that nobody can see is of no use.
bool IsInvisibleDriver(std::string_view driver) {
    return driver == "offscreen" || driver == "dummy" || driver == "evdev";
}

} // namespace

Window::Window(const PlatformOptions& options) {
    if (options.Display == DisplayKind::Offscreen) {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    }
#if defined(__linux__) && !defined(__ANDROID__)
    // Wayland cannot be reached without this folder, and trying it would print a line of its own.
    if (!SDL_getenv("XDG_RUNTIME_DIR") && !SDL_getenv("WAYLAND_DISPLAY")) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,kmsdrm");
    }
#endif
    SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (!started) {
        Fail("No display was found");
    }
    try {
        Open(options);
    } catch (...) {
        Close();
        throw;
    }
}

Window::~Window() {
    Close();
}

void Window::Open(const PlatformOptions& options) {
    const bool offscreen = options.Display == DisplayKind::Offscreen;
    const bool driverWasChosen = SDL_getenv("SDL_VIDEODRIVER") != nullptr;
    if (!offscreen && !driverWasChosen && IsInvisibleDriver(SDL_GetCurrentVideoDriver())) {
        throw std::runtime_error("No display was found");
    }

    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE}) {
        SDL_GL_SetAttribute(channel, 8);
    }
    // The world is drawn into a frame buffer of its own, so the window needs no depth.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);

    const Uint32 flags =
        SDL_WINDOW_OPENGL | (offscreen ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    _window = SDL_CreateWindow(options.Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.Size.x,
                               options.Size.y, flags);
    _context = _window ? SDL_GL_CreateContext(_window) : nullptr;
    if (!_context) {
        Fail("OpenGL ES 3 is not available");
    }
    SDL_SetWindowMinimumSize(_window, SmallestWindow.x, SmallestWindow.y);
    SDL_GL_SetSwapInterval(0);
    SDL_StopTextInput();
}

void Window::Close() {
    if (_context) {
        SDL_GL_DeleteContext(_context);
    }
    if (_window) {
        SDL_DestroyWindow(_window);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

IVec2 Window::Size() const {
    IVec2 size{0, 0};
    SDL_GetWindowSize(_window, &size.x, &size.y);
    return glm::max(size, IVec2(1));
}

IVec2 Window::PixelSize() const {
    IVec2 size{0, 0};
    SDL_GL_GetDrawableSize(_window, &size.x, &size.y);
    return glm::max(size, IVec2(1));
}

int Window::DisplayIndex() const {
    return std::max(SDL_GetWindowDisplayIndex(_window), 0);
}

float Window::DotsPerInch() const {
    float diagonal = 0;
    return SDL_GetDisplayDPI(DisplayIndex(), &diagonal, nullptr, nullptr) == 0 ? diagonal : 0;
}

DisplayMode Window::DesktopMode() const {
    SDL_DisplayMode mode{};
    if (SDL_GetDesktopDisplayMode(DisplayIndex(), &mode) != 0) {
        return {PixelSize(), 0};
    }
    return {{mode.w, mode.h}, mode.refresh_rate};
}

std::vector<DisplayMode> Window::DisplayModes() const {
    std::vector<DisplayMode> modes;
    for (int i = 0; i < SDL_GetNumDisplayModes(DisplayIndex()); ++i) {
        SDL_DisplayMode mode{};
        if (SDL_GetDisplayMode(DisplayIndex(), i, &mode) == 0 && mode.w >= SmallestWindow.x &&
            mode.h >= SmallestWindow.y) {
            modes.push_back({{mode.w, mode.h}, mode.refresh_rate});
        }
    }
    std::ranges::sort(modes, {},
                      [](const DisplayMode& mode) { return std::tuple(mode.Size.x, mode.Size.y, mode.RefreshRate); });
    modes.erase(std::unique(modes.begin(), modes.end()), modes.end());
    return modes;
}

void Window::ShowFullScreen(DisplayMode mode) {
    const SDL_DisplayMode wanted{0, mode.Size.x, mode.Size.y, std::max(mode.RefreshRate, 0), nullptr};
    SDL_DisplayMode closest{};
    // At the desktop's own size the display need not change its mode, which is quicker and kinder to other windows.
    if (mode.Size == DesktopMode().Size || !SDL_GetClosestDisplayMode(DisplayIndex(), &wanted, &closest)) {
        // Where no window manager makes the window cover the display, it would keep its old size; so it is given the
        // display's bounds itself.
        SDL_Rect bounds{};
        if (SDL_GetDisplayBounds(DisplayIndex(), &bounds) == 0) {
            SDL_SetWindowPosition(_window, bounds.x, bounds.y);
            SDL_SetWindowSize(_window, bounds.w, bounds.h);
        }
        SDL_SetWindowFullscreen(_window, SDL_WINDOW_FULLSCREEN_DESKTOP);
        return;
    }
    SDL_SetWindowDisplayMode(_window, &closest);
    SDL_SetWindowFullscreen(_window, SDL_WINDOW_FULLSCREEN);
}

void Window::ShowWindowed(IVec2 pixelSize) {
    SDL_SetWindowFullscreen(_window, 0);
    const Vec2 wanted = Vec2(pixelSize) * Vec2(Size()) / Vec2(PixelSize());
    const Vec2 room = Vec2(DesktopMode().Size) * LargestWindowShare;
    const float fit = std::min({1.0f, room.x / wanted.x, room.y / wanted.y});
    const IVec2 size = glm::max(IVec2(glm::round(wanted * fit)), SmallestWindow);
    if (size != Size()) {
        const auto centred = static_cast<int>(SDL_WINDOWPOS_CENTERED_DISPLAY(DisplayIndex()));
        SDL_SetWindowSize(_window, size.x, size.y);
        SDL_SetWindowPosition(_window, centred, centred);
    }
}

void Window::ConfineCursor(bool confine) {
    SDL_SetWindowMouseGrab(_window, confine ? SDL_TRUE : SDL_FALSE);
}

void Window::Swap() {
    SDL_GL_SwapWindow(_window);
}

} // namespace halvorn
