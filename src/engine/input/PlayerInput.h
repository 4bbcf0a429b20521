#pragma once

#include "engine/input/InputActions.h"
#include "engine/scene/Component.h"

#include <optional>

namespace halvorn {

/// One local player's ear: their own copy of the actions, the devices that feed it, and the control scheme they are
/// using at the moment. Enabling the component enables every action; disabling it cancels whatever is held.
///
/// All of a player's devices work at all times. The scheme only follows the one used last, for whoever shows button
/// pictures or moves a focus. With no device paired, it hears those that no other enabled player holds.
class PlayerInput : public Component {
public:
    struct Settings {
        const InputActionAsset* Actions = nullptr;

        void Describe(Fields& fields);
    };

    explicit PlayerInput(const InputActionAsset& asset)
        : Component(UpdateStage::Never, LateStage::Never), _actionAsset(&asset) {}
    explicit PlayerInput(const Settings& settings) : PlayerInput(*settings.Actions) {}

    /// Raised when the current control scheme becomes another, also by enabling the component.
    Event<PlayerInput&> OnControlsChanged;

    /// Made on first use, so also there for a component that was never enabled.
    InputActions& Actions();
    /// Null when there is none of that name.
    InputAction* FindAction(std::string_view map, std::string_view action) { return Actions().FindAction(map, action); }

    /// The name of the scheme in use; empty while the component is disabled.
    std::string_view CurrentControlScheme() const;
    /// The scheme in use, or the one that would be if the component were enabled. Empty only without any device.
    std::string_view LastControlScheme() const;

    std::span<InputDevice* const> Devices() { return Actions().PairedDevices(); }
    void PairDevice(InputDevice& device);
    void UnpairDevice(InputDevice& device);
    /// Pairs exactly these devices and takes the scheme of the one that was used last.
    void SwitchCurrentControlScheme(std::span<InputDevice* const> devices);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Pair(std::vector<InputDevice*> devices);
    const ControlScheme* FindScheme() const;
    void UpdateScheme();

    const InputActionAsset* _actionAsset;
    std::optional<InputActions> _actions;
    /// Null while disabled.
    const ControlScheme* _scheme = nullptr;
    bool _isListening = false;
};

} // namespace halvorn
