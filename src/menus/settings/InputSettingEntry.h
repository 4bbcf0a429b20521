#pragma once

#include "engine/base/Event.h"
#include "engine/ui/UIWidget.h"

#include <string>
#include <vector>

namespace halvorn {

class InputAction;
class RebindActionUI;

/// The settings panel's row for one gameplay action: a RebindActionUI for each binding that the player may change, and
/// a "Reset" button. The action is deaf while its row is in sight.
class InputSettingEntry : public UIWidget {
public:
    struct Settings {
        /// The action's place in the gameplay map, and its setting's among the input settings.
        int ActionIndex = 0;
        /// For each control in turn, its binding's place in the action's list. A composite's parts count as places.
        std::vector<int> Bindings;
        bool DisableOnAndroid = false;

        void Describe(Fields& fields);
    };

    explicit InputSettingEntry(const Settings& settings) : _settings(settings) {}

    /// Raised with the action's index and overrides after a rebind, also a cancelled one, and after a reset.
    Event<int, const std::string&> OnValueChanged;

    int ActionIndex() const { return _settings.ActionIndex; }
    /// Of the settings panel's input component; null when that has none.
    halvorn::InputAction* InputAction() const;
    /// The action's overrides as JSON; empty when it has none.
    std::string Value() const;
    /// Replaces the action's overrides. What is damaged counts as none.
    void SetValueWithoutNotify(const std::string& binding);
    void ResetToDefault();

protected:
    void Wake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    /// Gives each control its binding, and shows it.
    void SetupBindings() const;
    void HandleOnBindingChanged() const { OnValueChanged.Raise(ActionIndex(), Value()); }

    const Settings& _settings;
    mutable Handle<halvorn::InputAction> _inputAction;
    bool _wasActionEnabled = false;
};

} // namespace halvorn
