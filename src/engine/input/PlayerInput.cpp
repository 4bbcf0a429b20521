/*
 * Gives one player a set of actions and follows the control scheme that fits the device used last.
 * `Actions` builds the set on first need and ties `UpdateScheme` to device use and to devices
 * coming and going. Enabling and pairing end in `UpdateScheme` too, which raises
 * `OnControlsChanged` only when `FindScheme` gives another answer than before.
 */
#include "engine/input/PlayerInput.h"

#include "engine/assets/Fields.h"
#include "engine/input/InputSystem.h"

#include <algorithm>

namespace halvorn {

void PlayerInput::Settings::Describe(Fields& fields) {
    FIELD(Actions).Required();
}

InputActions& PlayerInput::Actions() {
    if (!_actions) {
        InputSystem& system = *InputSystem::Instance();
        _actions.emplace(system, *_actionAsset, InputActions::Hearing::OwnDevices);
        _actions->OnDeviceUsed.Subscribe(this, &PlayerInput::UpdateScheme);
        system.OnDeviceChanged.Subscribe(this, &PlayerInput::UpdateScheme);
    }
    return *_actions;
}

void PlayerInput::OnEnable() {
    _isListening = true;
    Actions().Enable();
    UpdateScheme();
}

void PlayerInput::OnDisable() {
    _isListening = false;
    // Dropped without raising the event. Enabling again then counts as a change whenever a scheme
    // is found.
    _scheme = nullptr;
    Actions().Disable();
}

std::string_view PlayerInput::CurrentControlScheme() const {
    return _scheme != nullptr ? _scheme->Name : std::string_view();
}

std::string_view PlayerInput::LastControlScheme() const {
    const ControlScheme* scheme = FindScheme();
    return scheme != nullptr ? scheme->Name : std::string_view();
}

void PlayerInput::PairDevice(InputDevice& device) {
    std::vector<InputDevice*> devices(Devices().begin(), Devices().end());
    // Taken out before it is added, so pairing a device twice lists it once, at the end.
    std::erase(devices, &device);
    devices.push_back(&device);
    Pair(std::move(devices));
}

void PlayerInput::UnpairDevice(InputDevice& device) {
    std::vector<InputDevice*> devices(Devices().begin(), Devices().end());
    std::erase(devices, &device);
    Pair(std::move(devices));
}

void PlayerInput::SwitchCurrentControlScheme(std::span<InputDevice* const> devices) {
    Pair({devices.begin(), devices.end()});
}

void PlayerInput::Pair(std::vector<InputDevice*> devices) {
    Actions().SetPairedDevices(std::move(devices));
    UpdateScheme();
}

const ControlScheme* PlayerInput::FindScheme() const {
    const InputDevice* latest = nullptr;
    for (const InputDevice* device : InputSystem::Instance()->Devices()) {
        // Until the set of actions exists there is no pairing to ask about, so any device whose
        // kind has a scheme is a candidate.
        const bool isCandidate = _actionAsset->SchemeFor(device->Kind()) && (!_actions || _actions->Hears(*device));
        if (isCandidate && (latest == nullptr || device->LastUse() > latest->LastUse()))
            latest = device;
    }
    return latest != nullptr ? _actionAsset->SchemeFor(latest->Kind()) : nullptr;
}

void PlayerInput::UpdateScheme() {
    if (!_isListening)
        return;
    const ControlScheme* scheme = FindScheme();
    // The new scheme is stored before the event is raised, so a handler that asks for the current
    // scheme gets the new one.
    if (std::exchange(_scheme, scheme) != scheme)
        OnControlsChanged.Raise(*this);
}

} // namespace halvorn
