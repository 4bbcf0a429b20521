#pragma once

#include "app/Application.h"
#include "engine/input/VirtualDevices.h"
#include "engine/storage/FolderLock.h"
#include "support/LogCapture.h"

#include <functional>
#include <optional>

namespace halvorn {

/// The whole game with its real content, headless, in a data folder of its own that it claims as the game does, with
/// the log captured. It has a
/// keyboard and a mouse; a test plugs in other devices, or pulls these out, before the first step.
class TestApplication {
public:
    static constexpr double FrameSeconds = 1.0 / 60;
    /// A minute of play.
    static constexpr int DefaultFrameLimit = 3600;

    /// An empty data folder becomes a temporary one. No frame has run yet.
    explicit TestApplication(ApplicationOptions options = {});

    /// Unless this is set before the first step, the question for the difficulty counts as answered.
    bool IsFirstStart = false;

    void Step(int frames = 1);
    /// Steps until the condition holds; false when it still does not after `frameLimit` frames.
    [[nodiscard]] bool StepUntil(const std::function<bool()>& condition, int frameLimit = DefaultFrameLimit);

    /// Steps until start-up, or the load that was asked for, has ended and its screen has faded out.
    [[nodiscard]] bool FinishLoading();
    /// Leaves the shop that a run opens with, and selects a fight.
    static void SelectFirstFight();
    /// Finishes start-up if need be, then loads the level of the selected node, as the run map's start button does.
    /// A run that still stands at its first shop goes on to its first fight.
    [[nodiscard]] bool EnterGame();

    /// Ends the application at once, and makes another on the same data folder.
    void Restart();
    /// Ends the application, claims its data folder anew, as a game started on a new folder of that name does, and
    /// makes another.
    void ClaimAgain();

    Application& Get() { return *_application; }
    const std::string& DataFolder() const { return _options.Engine.DataFolder; }
    VirtualKeyboard& Keyboard() { return *_keyboard; }
    VirtualMouse& Mouse() { return *_mouse; }

    LogCapture Logged;

private:
    TemporaryFolder _folder;
    ApplicationOptions _options;
    std::optional<FolderLock> _claim;
    std::optional<Application> _application;
    std::optional<VirtualKeyboard> _keyboard;
    std::optional<VirtualMouse> _mouse;
};

} // namespace halvorn
