#pragma once

#include "engine/base/NamedEnum.h"
#include "engine/scene/Component.h"

#include <string>

namespace halvorn {

class Fields;

/// Does one thing when the button on its object is clicked.
class ButtonCommand : public Component {
protected:
    ButtonCommand() : Component(UpdateStage::Never, LateStage::Never) {}

    void Wake() override;
    virtual void Run() = 0;
};

/// Opens a web page in the user's browser. Without an address the button hides itself.
class OpenURL : public ButtonCommand {
public:
    struct Settings {
        std::string Url;

        void Describe(Fields& fields);
    };

    explicit OpenURL(const Settings& settings) : _url(settings.Url) {}

    /// Anything but an http or https address is refused, with an error in the log.
    void Open() const;

private:
    void Wake() override;
    void Run() override { Open(); }

    std::string _url;
};

/// Ends the application.
class QuitButton : public ButtonCommand {
public:
    static void Quit();

private:
    void Run() override { Quit(); }
};

/// Gives the level up, which loses the run.
class ReturnToMainMenu : public ButtonCommand {
public:
    static void Return();

private:
    void Run() override { Return(); }
};

/// A developer's switch that lets the mouse stand in for a finger, so that touch controls can be tried on a desktop.
class TouchTestSwitch : public ButtonCommand {
public:
    struct Settings {
        /// Whether the button switches the stand-in on or off.
        bool IsOn = true;

        void Describe(Fields& fields);
    };

    explicit TouchTestSwitch(const Settings& settings) : _isOn(settings.IsOn) {}

private:
    void Run() override;

    bool _isOn;
};

/// A developer's short cut between levels.
class DebugButton : public ButtonCommand {
public:
    NESTED_NAMED_ENUM(Command, ActivateDebugCharacter, Randomize, SkipLevel, InputTest);

    struct Settings {
        DebugButton::Command Command = Command::Randomize;

        void Describe(Fields& fields);
    };

    explicit DebugButton(const Settings& settings) : _command(settings.Command) {}

    /// Starts a new run with the special build.
    static void ActivateDebugCharacter();
    /// Gives the first player the build of a boss of the run's level.
    static void Randomize();
    /// Completes the selected node, or else the level's first.
    static void SkipLevel();
    /// Shows the overlay that reports input devices, presses and the focus; removes it when it is shown.
    static void ToggleInputTest();

private:
    void Run() override;

    Command _command;
};

} // namespace halvorn
