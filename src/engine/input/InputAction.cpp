/*
 * Turns the state of the input devices into the started, performed and canceled events of one
 * action. Evaluate reads the bindings, keeps the strongest value and hands a change to Report,
 * which updates the state and raises the events; pass-through actions report changes binding by
 * binding instead. BeginFrame clears the per-frame flags, so it must run before the frame's
 * evaluations. Overrides live in the input system, and ResolveOverrides brings them into the
 * bindings.
 */
#include "engine/input/InputAction.h"

#include "engine/input/InputActions.h"
#include "engine/input/InputSystem.h"

#include <fmt/format.h>

#include <algorithm>

namespace halvorn {

InputAction::InputAction(InputActions& owner, std::string_view mapName, const ActionDefinition& definition)
    : _owner(owner), _definition(definition) {
    // The id ends in the binding's position, as in "Player/Move/2" for the third. Saved overrides
    // use these ids, so reordering the bindings moves them to other ones.
    for (const BindingDefinition& binding : definition.Bindings)
        _bindings.emplace_back(binding, fmt::format("{}/{}/{}", mapName, definition.Name, _bindings.size()));
}

void InputAction::Enable() {
    if (std::exchange(_isEnabled, true))
        return;
    Settle();
    _needsInitialCheck = _definition.InitialStateCheck;
}

void InputAction::Disable() {
    if (!std::exchange(_isEnabled, false))
        return;
    // Makes Report see an action that was already inactive, so a pointer ends without a cancel.
    if (_isPointing)
        _isActive = false;
    Report({}, nullptr);
}

// Takes what is held right now as the starting point. Unless the initial state counts, a key
// already down must be released before it can start the action.
void InputAction::Settle() {
    for (std::size_t index = 0; index < _bindings.size(); ++index)
        _bindings[index]._lastValue = ReadBinding(index).Value;
    _waitsForRelease = !_definition.InitialStateCheck && !_isActive && ReadStrongest(false).Value != Vec2{};
}

void InputAction::BeginFrame() {
    _wasStarted = false;
    _wasCanceled = false;
    if (std::exchange(_needsInitialCheck, false))
        Evaluate(nullptr);
}

void InputAction::Evaluate(InputDevice* cause) {
    if (!_isEnabled)
        return;
    if (_definition.Kind == InputActionType::PassThrough)
        return EvaluatePassThrough(cause);
    const Reading reading = ReadStrongest(false);
    // Once everything is back at zero this stays false until the next Settle.
    _waitsForRelease = _waitsForRelease && reading.Value != Vec2{};
    if (!_waitsForRelease && reading.Value != _value)
        Report(reading, cause);
}

void InputAction::EvaluatePassThrough(InputDevice* cause) {
    // Two bindings may name one control, and a press must still be reported only once.
    std::optional<Reading> changed;
    for (std::size_t index = 0; index < _bindings.size(); ++index) {
        const Reading reading = ReadBinding(index);
        // The loop goes on after the first change, because a last value left stale would be
        // reported as a change next time.
        if (std::exchange(_bindings[index]._lastValue, reading.Value) != reading.Value && !changed)
            changed = reading;
    }
    if (changed)
        Report(*changed, cause);
}

// A stick going from 0 to 0.5, 1 and back to 0 raises Started and Performed, then Performed, then
// Canceled.
void InputAction::Report(Reading reading, InputDevice* cause) {
    const bool isActive = reading.IsPointer || reading.Value != Vec2{};
    const bool wasActive = std::exchange(_isActive, isActive);
    _value = reading.Value;
    _isPointing = reading.IsPointer;
    // A released control yields no device, so the cause is taken; with neither, the last device
    // stays for the cancel event.
    if (InputDevice* device = isActive ? reading.Device : cause)
        _device = device;

    if (!isActive) {
        _wasCanceled |= wasActive;
        if (wasActive)
            Raise(OnCanceled, InputPhase::Canceled);
        return;
    }
    const Handle<InputAction> self(this);
    _wasStarted |= !wasActive;
    if (!wasActive)
        Raise(OnStarted, InputPhase::Started);
    // A handler may have disabled or destroyed the action.
    if (self && _isActive)
        Raise(OnPerformed, InputPhase::Performed);
}

void InputAction::Raise(const Event<const InputContext&>& event, InputPhase phase) {
    event.Raise({*this, phase, _value, *_device});
}

// Reads the devices directly, whether or not the action is enabled or waiting for a release.
Vec2 InputAction::Poll(bool pointers) const {
    return ReadStrongest(pointers).Value;
}

InputAction::Reading InputAction::ReadStrongest(bool pointers) const {
    Reading strongest;
    for (std::size_t index = 0; index < _bindings.size(); ++index) {
        const Reading reading = ReadBinding(index);
        // Being strict, this keeps the earlier binding on a tie and never picks a zero.
        if (reading.IsPointer == pointers && LengthSquared(reading.Value) > LengthSquared(strongest.Value))
            strongest = reading;
    }
    return strongest;
}

InputAction::Reading InputAction::ReadBinding(std::size_t index) const {
    const InputBinding& binding = _bindings[index];
    // Parts count through their composite and would otherwise be read twice.
    if (binding.IsPartOfComposite())
        return {};
    if (!binding.IsComposite())
        return ReadControl(binding, _definition.Expects != ExpectedControl::Vector2);

    // Several keys may stand for one direction, which must not outweigh the others.
    Vec2 positive{};
    Vec2 negative{};
    InputDevice* device = nullptr;
    for (const InputBinding& part : PartsOf(index)) {
        const Reading reading = ReadControl(part, true);
        if (reading.Value.x == 0)
            continue;
        // Two held parts that both point to (0, 1) give (0, 1) and not (0, 2). With a third at (1,
        // 0) the sum is (1, 1), normalized to about (0.71, 0.71).
        positive = glm::max(positive, part._partDirection);
        negative = glm::min(negative, part._partDirection);
        device = reading.Device;
    }
    return {Normalized(positive + negative), device};
}

InputAction::Reading InputAction::ReadControl(const InputBinding& binding, bool asButton) const {
    Reading strongest;
    for (InputDevice* device : _owner.System().Devices()) {
        const std::optional<Control> control = binding.ControlOn(*device);
        if (!control || !_owner.Hears(*device))
            continue;
        const ControlShape shape = InfoOf(*control).Shape;
        Vec2 value = device->Read(*control);
        if (asButton)
            value = {device->IsPressed(*control) ? 1 : 0, 0};
        else if (shape == ControlShape::Stick)
            value = binding.ApplyDeadZone(value);
        // Of several devices the strongest wins; equal presses go to the first.
        if (LengthSquared(value) > LengthSquared(strongest.Value))
            strongest = {value, device, shape == ControlShape::Position};
    }
    return strongest;
}

// Counts pairs of binding and device, so one binding heard on two gamepads gives 2.
int InputAction::ControlCount() const {
    int count = 0;
    for (const InputBinding& binding : _bindings)
        for (InputDevice* device : _owner.System().Devices())
            count += binding.ControlOn(*device) && _owner.Hears(*device) ? 1 : 0;
    return count;
}

// Parts must directly follow their composite: with the composite at 0 and parts at 1 to 4, the
// span ends before 5.
std::span<const InputBinding> InputAction::PartsOf(std::size_t composite) const {
    const auto first = _bindings.begin() + static_cast<std::ptrdiff_t>(composite) + 1;
    return {first, std::find_if_not(first, _bindings.end(), std::mem_fn(&InputBinding::IsPartOfComposite))};
}

int InputAction::FindBinding(std::string_view id) const {
    const auto binding = std::ranges::find(_bindings, id, &InputBinding::Id);
    return binding == _bindings.end() ? -1 : static_cast<int>(binding - _bindings.begin());
}

std::string InputAction::BindingDisplayString(int index, bool includeDevice) const {
    // An index out of range throws, and so does -1 from FindBinding, which becomes a huge unsigned
    // number.
    if (!_bindings.at(index).IsComposite())
        return _bindings[index].DisplayString(includeDevice);
    std::string text;
    for (const InputBinding& part : PartsOf(index)) {
        const std::string name = part.DisplayString(includeDevice);
        text += text.empty() || name.empty() ? name : "/" + name;
    }
    return text;
}

void InputAction::ApplyBindingOverride(int index, std::string path) {
    // Changes the shared overrides only; the binding keeps its effective path until
    // ResolveOverrides runs.
    _owner.System().Overrides().Set(_bindings.at(index).Id(), std::move(path));
}

void InputAction::RemoveBindingOverride(int index) {
    _owner.System().Overrides().Remove(_bindings.at(index).Id());
}

void InputAction::RemoveAllBindingOverrides() {
    for (const InputBinding& binding : _bindings)
        _owner.System().Overrides().Remove(binding.Id());
}

std::string InputAction::SaveBindingOverridesAsJson() const {
    return _owner.System().Overrides().SaveAsJson(_bindings);
}

void InputAction::LoadBindingOverridesFromJson(std::string_view text) {
    // Loading only adds, so the old overrides go first. Empty text thus restores the authored
    // paths.
    RemoveAllBindingOverrides();
    _owner.System().Overrides().LoadFromJson(text, _bindings);
}

void InputAction::ResolveOverrides() {
    bool hasChanged = false;
    for (InputBinding& binding : _bindings) {
        const std::string* replacement = _owner.System().Overrides().Find(binding.Id());
        const std::string& path = replacement != nullptr ? *replacement : binding.Path();
        if (path == binding.EffectivePath())
            continue;
        binding.SetEffectivePath(path);
        hasChanged = true;
    }
    if (hasChanged && _isEnabled) {
        // Disabling cancels what the old paths had started, and enabling settles on the new ones,
        // so a control already held there is not taken for a fresh press.
        Disable();
        Enable();
    }
}

} // namespace halvorn
