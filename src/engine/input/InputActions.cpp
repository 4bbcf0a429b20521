/*
 * Builds one listener's live actions from an input asset and passes device news on to them. The
 * constructor makes the maps, applies the overrides and joins the input system's listener list;
 * after that, changes and uses of devices must pass Hears, which weighs this set's pairing against
 * that of the other listeners. InputActions walks its actions through ForEachAction, since a
 * handler may destroy the set midway.
 */
#include "engine/input/InputActions.h"

#include "engine/input/InputSystem.h"

#include <algorithm>

namespace halvorn {

InputActionMap::InputActionMap(InputActions& owner, const ActionMapDefinition& definition) : _name(&definition.Name) {
    for (const ActionDefinition& action : definition.Actions)
        _actions.push_back(std::make_unique<InputAction>(owner, definition.Name, action));
}

InputAction* InputActionMap::FindAction(std::string_view name) const {
    const auto action = std::ranges::find(_actions, name, &InputAction::Name);
    return action == _actions.end() ? nullptr : action->get();
}

bool InputActionMap::IsEnabled() const {
    return std::ranges::any_of(_actions, &InputAction::IsEnabled);
}

void InputActionMap::Enable() {
    for (const auto& action : _actions)
        action->Enable();
}

void InputActionMap::Disable() {
    for (const auto& action : _actions)
        action->Disable();
}

template <class Visit>
void InputActions::ForEachAction(Visit visit) {
    // The handle turns null when a visit destroys this set. It has to be tested before the loops
    // advance, because they would then step through freed maps.
    const Handle<InputActions> self(this);
    for (const InputActionMap& map : _maps) {
        for (const auto& action : map.Actions()) {
            visit(*action);
            if (!self)
                return;
        }
    }
}

InputActions::InputActions(InputSystem& system, const InputActionAsset& asset, Hearing hearing)
    : _system(system), _asset(asset), _hearing(hearing) {
    _maps.reserve(asset.Maps.size());
    for (const ActionMapDefinition& map : asset.Maps)
        _maps.emplace_back(*this, map);
    // The direct call takes up overrides that already exist; the subscription repeats it whenever
    // they change.
    const auto resolveOverrides = [this] { ForEachAction([](InputAction& action) { action.ResolveOverrides(); }); };
    resolveOverrides();
    system.Overrides().OnChanged.Subscribe(this, resolveOverrides);
    system._listeners.push_back(this);
}

InputActions::~InputActions() {
    // The slot is emptied, not erased, so the list keeps its length if a set dies while the list
    // is being walked. Hears skips such null entries for this reason.
    std::ranges::replace(_system._listeners, this, nullptr);
}

InputActionMap* InputActions::FindMap(std::string_view name) {
    const auto map = std::ranges::find(_maps, name, &InputActionMap::Name);
    return map == _maps.end() ? nullptr : &*map;
}

InputAction* InputActions::FindAction(std::string_view map, std::string_view action) {
    const InputActionMap* found = FindMap(map);
    return found != nullptr ? found->FindAction(action) : nullptr;
}

bool InputActions::IsEnabled() const {
    // One enabled action is enough, and it also withholds this set's paired devices from unpaired
    // sets in Hears.
    return std::ranges::any_of(_maps, &InputActionMap::IsEnabled);
}

void InputActions::Enable() {
    ForEachAction([](InputAction& action) { action.Enable(); });
}

void InputActions::Disable() {
    ForEachAction([](InputAction& action) { action.Disable(); });
}

bool InputActions::Hears(const InputDevice& device) const {
    if (_hearing == Hearing::EveryDevice)
        return true;
    if (!_paired.empty())
        return IsPairedWith(device);
    // If an enabled set has pad 1 paired, this unpaired set hears pad 2 but not pad 1. Once that
    // other set is disabled, pad 1 is heard here too.
    return std::ranges::none_of(_system._listeners, [&](const InputActions* other) {
        return other != nullptr && other->IsPairedWith(device) && other->IsEnabled();
    });
}

bool InputActions::IsPairedWith(const InputDevice& device) const {
    return std::ranges::find(_paired, &device) != _paired.end();
}

void InputActions::SetPairedDevices(std::vector<InputDevice*> devices) {
    _paired = std::move(devices);
    ForEachAction([](InputAction& action) {
        // The button that brought a device here is still down, and must not be taken for a new press.
        if (!action.IsPressed())
            action.Settle();
        // Pressed actions skipped Settle, so their old state is still there to compare with and
        // can be canceled. Null means that no device was written to.
        action.Evaluate(nullptr);
    });
}

void InputActions::BeginFrame() {
    ForEachAction([](InputAction& action) { action.BeginFrame(); });
}

void InputActions::HandleChange(InputDevice& device) {
    if (Hears(device))
        ForEachAction([&](InputAction& action) { action.Evaluate(&device); });
}

// Enabled or not, the set raises this for a device that it hears.
void InputActions::HandleUse(InputDevice& device) {
    if (Hears(device))
        OnDeviceUsed.Raise(device);
}

} // namespace halvorn
