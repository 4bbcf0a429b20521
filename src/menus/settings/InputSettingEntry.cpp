/*
 * Links one gameplay action to the controls that rebind it. The action is looked up through the
 * settings panel and remembered, and the row hands each control the binding it stands for. Rebinds
 * and resets both end in OnValueChanged, while loading a stored value stays silent. The action is
 * disabled while the row is enabled, and gets its former state back afterwards if the player's
 * input is still on.
 */
#include "menus/settings/InputSettingEntry.h"

#include "core/Constants.h"
#include "core/settings/UserSettings.h"
#include "engine/assets/Fields.h"
#include "engine/input/PlayerInput.h"
#include "engine/ui/UIButton.h"
#include "menus/settings/RebindActionUI.h"
#include "menus/settings/SettingsManagerUI.h"

namespace halvorn {

void InputSettingEntry::Settings::Describe(Fields& fields) {
    FIELD(ActionIndex).Range(0, UserSettings::InputSettingCount - 1);
    FIELD(Bindings).Required().Min(0);
    FIELD(DisableOnAndroid);
}

InputAction* InputSettingEntry::InputAction() const {
    // Only a successful lookup is remembered. Without an input component, or with an index past
    // the end of the map, the result is null and the next call tries again.
    if (_inputAction)
        return _inputAction.Get();
    if (PlayerInput* input = Owner().GetComponentInParent<SettingsManagerUI>()->PlayerInput()) {
        const auto actions = input->Actions().FindMap(Constants::ActionMap_Gameplay)->Actions();
        if (ActionIndex() < std::ssize(actions))
            _inputAction = actions[ActionIndex()].get();
    }
    return _inputAction.Get();
}

std::string InputSettingEntry::Value() const {
    const halvorn::InputAction* action = InputAction();
    return action ? action->SaveBindingOverridesAsJson() : std::string();
}

void InputSettingEntry::SetValueWithoutNotify(const std::string& binding) {
    if (halvorn::InputAction* action = InputAction())
        action->LoadBindingOverridesFromJson(binding);
    SetupBindings();
}

void InputSettingEntry::ResetToDefault() {
    // Setting the value raises nothing, so the event has to be raised separately.
    SetValueWithoutNotify({});
    HandleOnBindingChanged();
}

void InputSettingEntry::Wake() {
    for (RebindActionUI* control : Owner().GetComponentsInChildren<RebindActionUI>())
        control->OnRebindStopped.Subscribe(this, &InputSettingEntry::HandleOnBindingChanged);
    Widget<UIButton>(Owner(), "Reset").OnClick.Subscribe(this, &InputSettingEntry::ResetToDefault);
    if (_settings.DisableOnAndroid)
        Owner().SetActive(false);
}

void InputSettingEntry::OnEnable() {
    halvorn::InputAction* action = InputAction();
    // The state must be read before Disable, or OnDisable could not tell an action that was on
    // from one that was already off.
    _wasActionEnabled = action && action->IsEnabled();
    if (action)
        action->Disable();
    SetupBindings();
}

void InputSettingEntry::OnDisable() {
    // Not for a player whose input the touch controls have replaced, whether before or just now.
    const auto* panel = Owner().GetComponentInParent<SettingsManagerUI>();
    if (_inputAction && _wasActionEnabled && panel->Input() && panel->Input()->IsEnabled())
        _inputAction->Enable();
}

void InputSettingEntry::SetupBindings() const {
    halvorn::InputAction* action = InputAction();
    const std::vector<RebindActionUI*> controls = Owner().GetComponentsInChildren<RebindActionUI>();
    // Pairs controls with places until the shorter list ends. With places 0 and 5 on an action of
    // three bindings, the first control is set and the second is left as it was.
    for (size_t i = 0; action && i < controls.size() && i < _settings.Bindings.size(); ++i)
        if (_settings.Bindings[i] < std::ssize(action->Bindings()))
            controls[i]->SetBinding(*action, action->Bindings()[_settings.Bindings[i]].Id());
}

} // namespace halvorn
