#pragma once

#include "engine/base/Event.h"
#include "engine/input/InputActionAsset.h"
#include "engine/input/InputBinding.h"

#include <span>
#include <vector>

namespace halvorn {

class InputAction;
class InputActions;

enum class InputPhase : std::uint8_t { Started, Performed, Canceled };

/// What a handler of an action is told.
struct InputContext {
    InputAction& Action;
    InputPhase Phase;
    /// Zero when canceled. A button's value is its x.
    Vec2 Value{};
    /// The device that caused it.
    InputDevice& Device;
};

/// Something a player can do, as heard from one set of devices. It starts disabled.
///
/// It is started and performed when it leaves rest, performed on every further change (a button has none), and
/// canceled when it comes back to rest or is disabled. A pointer's position never rests, so it is never canceled.
/// An action dies with its `InputActions`; keep a `Handle` to it.
class InputAction : public Object {
public:
    InputAction(InputActions& owner, std::string_view mapName, const ActionDefinition& definition);

    Event<const InputContext&> OnStarted;
    Event<const InputContext&> OnPerformed;
    Event<const InputContext&> OnCanceled;

    const std::string& Name() const { return _definition.Name; }
    ExpectedControl Expects() const { return _definition.Expects; }

    bool IsEnabled() const { return _isEnabled; }
    /// A button that is down at this moment counts only once it is pressed anew.
    void Enable();
    void Disable();

    /// The value last reported; zero while disabled.
    Vec2 ReadValue() const { return _value; }
    /// What the bindings read at this moment, enabled or not: those to pointers, or those to anything else.
    Vec2 Poll(bool pointers) const;
    /// Whether it is away from rest.
    bool IsPressed() const { return _isActive; }
    bool WasPressedThisFrame() const { return _wasStarted; }
    bool WasReleasedThisFrame() const { return _wasCanceled; }
    /// The device behind the last report; null before the first.
    InputDevice* ActiveDevice() const { return _device; }

    std::span<const InputBinding> Bindings() const { return _bindings; }
    /// How many controls of the devices that it hears its bindings name.
    int ControlCount() const;
    /// The position of the binding with this id, or -1.
    int FindBinding(std::string_view id) const;
    /// A binding's readable name; that of a composite lists its parts, "W/S/A/D".
    std::string BindingDisplayString(int index, bool includeDevice = false) const;

    /// Overrides hold for this action in every player's set.
    void ApplyBindingOverride(int index, std::string path);
    void RemoveBindingOverride(int index);
    void RemoveAllBindingOverrides();
    /// Empty when there are none.
    std::string SaveBindingOverridesAsJson() const;
    /// Replaces all of this action's overrides. What cannot be understood is logged and left at its default.
    void LoadBindingOverridesFromJson(std::string_view text);

private:
    friend class InputActions;

    struct Reading {
        Vec2 Value{};
        InputDevice* Device = nullptr;
        bool IsPointer = false;
    };

    void BeginFrame();
    /// Looks at the controls again and reports what changed; `cause` is the device that was written to, if any.
    void Evaluate(InputDevice* cause);
    void EvaluatePassThrough(InputDevice* cause);
    void Report(Reading reading, InputDevice* cause);
    void Raise(const Event<const InputContext&>& event, InputPhase phase);
    /// Takes the controls as they stand for the state before any change.
    void Settle();
    void ResolveOverrides();
    Reading ReadStrongest(bool pointers) const;
    Reading ReadBinding(std::size_t index) const;
    Reading ReadControl(const InputBinding& binding, bool asButton) const;
    std::span<const InputBinding> PartsOf(std::size_t composite) const;

    InputActions& _owner;
    const ActionDefinition& _definition;
    std::vector<InputBinding> _bindings;
    Vec2 _value{};
    InputDevice* _device = nullptr;
    bool _isEnabled = false;
    bool _isActive = false;
    bool _isPointing = false;
    bool _waitsForRelease = false;
    bool _needsInitialCheck = false;
    bool _wasStarted = false;
    bool _wasCanceled = false;
};

} // namespace halvorn
