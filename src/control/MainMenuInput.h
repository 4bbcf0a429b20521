#pragma once

#include "engine/scene/Component.h"

namespace halvorn {

class PlayerInput;

/// Shows the mouse cursor in the menus unless a gamepad is in use.
class MainMenuCursorHelper : public Component {
public:
    explicit MainMenuCursorHelper(PlayerInput& playerInput);

protected:
    void Update() override;

private:
    Handle<PlayerInput> _playerInput;
};

/// Switches the menus' input component off while the touch overlay is on.
class MainMenuPlayerInputController : public Component {
public:
    explicit MainMenuPlayerInputController(PlayerInput& playerInput);

    /// For debugging: unpairs every device, pairs only the one at an index of the device list, and logs that list.
    void ForceKeyboard1();
    void ForceKeyboard2(int deviceIndex);
    static void Print();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void HandleOnUseTouchUIChanged(bool useTouchUI);

    Handle<PlayerInput> _playerInput;
};

} // namespace halvorn
