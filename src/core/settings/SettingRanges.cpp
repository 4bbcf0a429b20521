/*
 * Binds each range to its key in the asset's content, where the key must be present, and reports a
 * range that does not ascend.
 */
#include "core/settings/SettingRanges.h"

#include "engine/assets/Fields.h"

namespace halvorn {

void SettingRanges::Describe(Fields& fields) {
    const auto range = [&fields](std::string_view key, FloatRange& value) {
        fields(key, value).Required();
        // Negated so that a NaN at either end fails too; equal ends, such as 1 to 1, also fail.
        if (!(value.min < value.max))
            fields.Fail(key, "must run from a smaller number to a larger one");
    };
    range("bloodColor", BloodColor);
    range("screenShakePower", ScreenShakePower);
    range("screenTintPower", ScreenTintPower);
    range("uiFingerSize", UIFingerSize);
    range("uiScaling", UIScaling);
    range("volumeSound", VolumeSound);
    range("volumeMusic", VolumeMusic);
    range("volumeUI", VolumeUI);
    range("propsQuality", PropsQuality);
}

} // namespace halvorn
