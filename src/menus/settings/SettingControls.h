#pragma once

#include "engine/base/Event.h"

#include <functional>
#include <string_view>
#include <vector>

namespace halvorn {

class BoolSetting;
class FloatSetting;
class SceneObject;

/// Ties the widgets of the settings panel to the settings. Changing a widget changes only its setting's unapplied
/// value. Each widget is named like its setting's accessor.
class SettingControls : public Object {
public:
    explicit SettingControls(SceneObject& root);

    /// Raised after the player has changed a widget.
    Event<> OnChanged;

    /// Shows the applied or the unapplied values, without OnChanged.
    void Show(bool showApplied) const;
    /// Whether any widget shows something other than its applied value.
    bool IsAnyChanged() const;
    /// Makes every unapplied value the applied one again.
    void Revert() const;
    /// Words the drop-down lists' options in the selected language.
    void SetupLocalizedOptions() const;

    /// To whole hundredths, halves to the even one.
    static float RoundAsPercent(float value);

private:
    struct Control {
        std::function<void(bool showApplied)> Show;
        std::function<bool()> IsChanged;
        std::function<void()> Revert;
    };

    void AddToggle(std::string_view name, BoolSetting& setting);
    void AddSlider(std::string_view name, FloatSetting& setting);
    void AddDifficulty();
    template <class EnumSetting>
    void AddList(std::string_view name, EnumSetting& setting);
    void AddResolution();
    void AddLanguage();
    /// Passes a widget's changes on to `edit`.
    template <class Value, class Edit>
    void Listen(Event<Value>& onValueChanged, Edit edit);

    SceneObject& _root;
    std::vector<Control> _controls;
};

} // namespace halvorn
