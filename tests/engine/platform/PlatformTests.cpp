/*
 * Checks which addresses a Platform opens, how it behaves with and without a window, and how
 * pointer positions and a termination signal reach the game. Window tests use SDL's offscreen
 * driver, so they need no display.
 */
#include "engine/platform/Platform.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>

namespace halvorn {
namespace {

TEST(Platform, OpensOnlyWebAndMailAddresses) {
    const LogCapture logged;
    Platform platform;
    for (const char* refused : {"file:///etc/passwd", "--help", "program; other", "https://a.example/\nsecond", ""})
        EXPECT_FALSE(platform.OpenUrl(refused)) << refused;
    EXPECT_TRUE(platform.OpenUrl("https://a.example/?q=$(x)"));
    // The address arrives unchanged, and the refused ones leave no trace in the list.
    EXPECT_EQ(platform.OpenedUrls(), std::vector<std::string>{"https://a.example/?q=$(x)"});
}

TEST(Platform, WithoutAWindowOnlyAResizeChangesTheScreen) {
    Platform platform({.Size = {800, 600}, .DotsPerInch = 0});
    Object listener;
    std::vector<IVec2> sizes;
    platform.OnScreenResized.Subscribe(&listener, [&](IVec2 size) { sizes.push_back(size); });

    // Without a window the wish is only recorded: the listener hears nothing. The first Resize
    // repeats the current size and is silent too, and in the second a height of 0 becomes 1.
    platform.SetResolution(1920, 1080, true, 60);
    platform.Resize({800, 600});
    platform.Resize({1000, 0});

    EXPECT_EQ(sizes, (std::vector<IVec2>{{1000, 1}}));
    EXPECT_EQ(platform.RequestedMode(), (DisplayMode{{1920, 1080}, 60}));
    EXPECT_GT(platform.DotsPerInch(), 0);
    EXPECT_EQ(platform.WindowToScreen({10, 0}), Vec2(10.5f, 0.5f));
}

TEST(Platform, APointerIsWhereThePixelUnderItWasDrawn) {
    // SDL picks its driver when it starts, so the variable must be set before the platform is
    // made.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    Platform platform({.Display = DisplayKind::Window, .Size = {640, 360}});
    unsetenv("SDL_VIDEODRIVER");
    // Both corners of the window lie inside the screen, and the top row is not the edge of a widget at the top.
    EXPECT_EQ(platform.WindowToScreen({0, 0}), Vec2(0.5f, 359.5f));
    // Rows count down in the window and up on the screen: 360 - 359 - 0.5 = 0.5.
    EXPECT_EQ(platform.WindowToScreen({639, 359}), Vec2(639.5f, 0.5f));
}

TEST(Platform, AWindowTurnsATerminationSignalIntoAQuitRequest) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    Platform platform({.Display = DisplayKind::Window, .Size = {640, 360}});
    unsetenv("SDL_VIDEODRIVER");
    platform.PumpEvents();
    EXPECT_FALSE(platform.IsQuitRequested());
    // By default this signal would end the test process. The request is read after the next
    // PumpEvents.
    std::raise(SIGTERM);
    platform.PumpEvents();
    EXPECT_TRUE(platform.IsQuitRequested());
}

} // namespace
} // namespace halvorn
