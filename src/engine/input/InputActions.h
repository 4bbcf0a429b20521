#pragma once

#include "engine/input/InputAction.h"

#include <memory>
#include <span>
#include <vector>

namespace halvorn {

class InputSystem;

/// The actions of one name in an input asset, in their authored order.
class InputActionMap {
public:
    InputActionMap(InputActions& owner, const ActionMapDefinition& definition);

    const std::string& Name() const { return *_name; }
    std::span<const std::unique_ptr<InputAction>> Actions() const { return _actions; }
    /// Null when there is none of that name.
    InputAction* FindAction(std::string_view name) const;

    /// Whether any of its actions is.
    bool IsEnabled() const;
    void Enable();
    void Disable();

private:
    const std::string* _name;
    std::vector<std::unique_ptr<InputAction>> _actions;
};

/// One listener's own copy of the actions of an input asset, fed only by the devices that it hears.
///
/// A set hears the devices paired with it. With none paired, it hears those that no enabled set has paired, unless it
/// was made to hear everything, as the menus and the join button do. Everything starts disabled.
class InputActions : public Object {
public:
    enum class Hearing : std::uint8_t { EveryDevice, OwnDevices };

    /// The input system and the asset must outlive it.
    InputActions(InputSystem& system, const InputActionAsset& asset, Hearing hearing = Hearing::EveryDevice);
    ~InputActions() override;

    /// Raised when somebody presses or moves something on a device that is heard, before any action reports it.
    Event<InputDevice&> OnDeviceUsed;

    InputSystem& System() const { return _system; }
    const InputActionAsset& Definition() const { return _asset; }
    std::span<InputActionMap> Maps() { return _maps; }
    /// Null when there is none of that name.
    InputActionMap* FindMap(std::string_view name);
    InputAction* FindAction(std::string_view map, std::string_view action);

    /// Whether any action is.
    bool IsEnabled() const;
    void Enable();
    void Disable();

    bool Hears(const InputDevice& device) const;
    std::span<InputDevice* const> PairedDevices() const { return _paired; }
    /// What the actions held on a device that is no longer heard is canceled.
    void SetPairedDevices(std::vector<InputDevice*> devices);

private:
    friend class InputSystem;

    void BeginFrame();
    void HandleChange(InputDevice& device);
    void HandleUse(InputDevice& device);
    bool IsPairedWith(const InputDevice& device) const;
    /// Stops early when a handler destroys the set.
    template <class Visit>
    void ForEachAction(Visit visit);

    InputSystem& _system;
    const InputActionAsset& _asset;
    Hearing _hearing;
    std::vector<InputActionMap> _maps;
    std::vector<InputDevice*> _paired;
};

} // namespace halvorn
