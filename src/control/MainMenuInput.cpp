/*
 * Keeps the main menu in step with the input device in use. One component sets the cursor on each
 * update from the current control scheme. The other follows the touch setting through an event,
 * subscribed from OnEnable to OnDisable, and turns the PlayerInput on or off.
 */
#include "control/MainMenuInput.h"

#include "core/Constants.h"
#include "core/settings/SettingsManager.h"
#include "engine/base/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/input/PlayerInput.h"
#include "engine/platform/Platform.h"

namespace halvorn {

MainMenuCursorHelper::MainMenuCursorHelper(PlayerInput& playerInput)
    : Component(UpdateStage::Normal, LateStage::Never), _playerInput(playerInput) {}

void MainMenuCursorHelper::Update() {
    // With no scheme named, the cursor keeps its last state; an empty name would otherwise count
    // as "not the mouse" and hide it.
    if (_playerInput && !_playerInput->CurrentControlScheme().empty())
        Platform::Instance()->SetCursorVisible(_playerInput->CurrentControlScheme() ==
                                               Constants::ControlSchemeMouseKeyboard);
}

MainMenuPlayerInputController::MainMenuPlayerInputController(PlayerInput& playerInput)
    : Component(UpdateStage::Never, LateStage::Never), _playerInput(playerInput) {}

void MainMenuPlayerInputController::OnEnable() {
    SettingsManager::UseTouchUI().OnValueChanged.Subscribe(this,
                                                           &MainMenuPlayerInputController::HandleOnUseTouchUIChanged);
    // The event reports changes only, so the present value is applied by hand.
    HandleOnUseTouchUIChanged(SettingsManager::UseTouchUI());
}

void MainMenuPlayerInputController::HandleOnUseTouchUIChanged(bool useTouchUI) {
    if (_playerInput)
        _playerInput->SetEnabled(!useTouchUI);
}

void MainMenuPlayerInputController::OnDisable() {
    // The settings may already be gone by now, and then there is nothing to unsubscribe from.
    if (UserSettings::Instance())
        SettingsManager::UseTouchUI().OnValueChanged.Unsubscribe(this);
}

void MainMenuPlayerInputController::ForceKeyboard1() {
    _playerInput->SwitchCurrentControlScheme({});
}

void MainMenuPlayerInputController::ForceKeyboard2(int deviceIndex) {
    const std::span<InputDevice* const> devices = InputSystem::Instance()->Devices();
    // With three devices, 0 to 2 pair one, while -1 and 3 change nothing.
    if (deviceIndex >= 0 && deviceIndex < std::ssize(devices))
        _playerInput->SwitchCurrentControlScheme(devices.subspan(deviceIndex, 1));
}

void MainMenuPlayerInputController::Print() {
    int index = 0;
    for (const InputDevice* device : InputSystem::Instance()->Devices())
        Log::Info("{} {} {}", index++, device->Name(), device->DisplayName());
}

} // namespace halvorn
