/*
 * Each Refresh redraws what depends on a settings control by reading the control's current value.
 */
#include "menus/settings/SettingWidgets.h"

#include "engine/assets/Fields.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"

namespace halvorn {

void SliderValueController::Settings::Describe(Fields& fields) {
    // Has to be above zero, because Refresh divides by it.
    FIELD(CaptionMultiplier).Positive();
    FIELD(RoundToInt);
    FIELD(Formatter);
}

void SliderValueController::Refresh() {
    const float shown = _settings.CaptionMultiplier * Followed().Value();
    auto& caption = Widget<UIText>(Owner(), "Value");
    if (!_settings.RoundToInt) {
        caption.SetText(FormatNumber(shown, _settings.Formatter));
        return;
    }
    caption.SetText(std::to_string(RoundToInt(shown)));
    // Stores what the caption reads, and does so silently because a notification would call
    // Refresh again. With a multiplier of 100, 0.237 reads as 24 and becomes 0.24.
    Followed().SetValueWithoutNotify(Round(shown) / _settings.CaptionMultiplier);
}

void UseBloodController::Refresh() {
    auto& slider = Widget<UISlider>(*Owner().Parent(), "BloodColor");
    slider.SetInteractable(Followed().IsOn());
    Widget<UIImage>(slider.Owner(), "Swatch").SetEnabled(Followed().IsOn());
}

void BloodColorController::Refresh() {
    Widget<UIImage>(Owner(), "Swatch").SetHue(Followed().Value());
}

} // namespace halvorn
