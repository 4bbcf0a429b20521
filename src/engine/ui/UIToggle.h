#pragma once

#include "engine/base/Event.h"
#include "engine/ui/UISelectable.h"

namespace halvorn {

/// Lets at most one of the toggles below its object be on.
class UIToggleGroup : public UIWidget {
public:
    struct Settings {
        bool AllowsSwitchOff = false;

        void Describe(Fields& fields);
    };

    UIToggleGroup() : UIToggleGroup(Settings{}) {}
    explicit UIToggleGroup(const Settings& settings) : _settings(settings) {}

    /// Whether pressing the toggle that is on switches it off.
    bool AllowsSwitchOff() const { return _settings.AllowsSwitchOff; }

private:
    Settings _settings;
};

/// A selectable that is on or off. It belongs to the nearest UIToggleGroup above it, if there is one; the toggle that
/// goes off reports before the one that comes on. Objects below it called "On" and "Off" are active in that state only.
class UIToggle : public UISelectable {
public:
    struct Settings : UISelectable::Settings {
        bool IsOn = false;

        void Describe(Fields& fields);
    };

    UIToggle() : UIToggle(Settings{}) {}
    explicit UIToggle(const Settings& settings) : UISelectable(settings), _isOn(settings.IsOn) {}

    Event<bool> OnValueChanged;

    bool IsOn() const { return _isOn; }
    void SetIsOn(bool isOn) { Set(isOn, true); }
    void SetIsOnWithoutNotify(bool isOn) { Set(isOn, false); }

    void OnPointerClick(const PointerEvent&) override { Flip(); }
    void OnSubmit() override { Flip(); }

protected:
    void Wake() override { ShowMarks(); }

private:
    void Flip();
    void Set(bool isOn, bool notify);
    void ShowMarks() const;
    UIToggleGroup* Group() const;

    bool _isOn;
};

} // namespace halvorn
