#pragma once

#include "engine/platform/Platform.h"

struct SDL_Window;

namespace halvorn {

/// A system window with a current OpenGL ES 3 context. An offscreen one exists only to carry the context.
class Window {
public:
    explicit Window(const PlatformOptions& options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// The size in the units of pointer events, which on a dense display is less than the size in pixels.
    IVec2 Size() const;
    IVec2 PixelSize() const;
    /// Zero when the display does not say.
    float DotsPerInch() const;
    DisplayMode DesktopMode() const;
    std::vector<DisplayMode> DisplayModes() const;

    void ShowFullScreen(DisplayMode mode);
    /// Shrinks the size where needed, so that the window fits on the desktop with its frame.
    void ShowWindowed(IVec2 pixelSize);
    void ConfineCursor(bool confine);
    void Swap();

private:
    void Open(const PlatformOptions& options);
    void Close();
    int DisplayIndex() const;

    SDL_Window* _window = nullptr;
    void* _context = nullptr;
};

} // namespace halvorn
