#pragma once

#include "engine/ui/UISlider.h"
#include "engine/ui/UIToggle.h"

#include <string>

namespace halvorn {

/// Sits beside a control of the settings panel and shows something that follows from its value.
class SettingWidget : public UIWidget {
public:
    /// For when the control was set without telling its listeners.
    virtual void Refresh() = 0;
};

/// A SettingWidget that follows the control of type `Control` on its object while it is enabled.
template <class Control>
class ControlFollower : public SettingWidget {
protected:
    Control& Followed() const { return *Owner().template GetComponent<Control>(); }

    void OnEnable() override {
        Followed().OnValueChanged.Subscribe(this, [this] { Refresh(); });
        Refresh();
    }
    void OnDisable() override { Followed().OnValueChanged.Unsubscribe(this); }
};

/// Writes a slider's value into "Value", and snaps the slider to what that reads.
class SliderValueController : public ControlFollower<UISlider> {
public:
    struct Settings {
        float CaptionMultiplier = 100;
        bool RoundToInt = true;
        /// For a caption that is not rounded; see FormatNumber.
        std::string Formatter = "0.0";

        void Describe(Fields& fields);
    };

    explicit SliderValueController(const Settings& settings) : _settings(settings) {}

    void Refresh() override;

private:
    const Settings& _settings;
};

/// Greys the slider "BloodColor" and hides its "Swatch" while blood is off.
class UseBloodController : public ControlFollower<UIToggle> {
public:
    void Refresh() override;
};

/// Turns the hue of the "Swatch" as the slider would turn the blood's.
class BloodColorController : public ControlFollower<UISlider> {
public:
    void Refresh() override;
};

} // namespace halvorn
