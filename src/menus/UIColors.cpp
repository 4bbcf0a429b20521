/*
 * Supplies the menus' signal colours from the settings asset and wraps text in colour tags.
 */
#include "menus/UIColors.h"

#include "core/utils/ColorUtils.h"
#include "engine/assets/Fields.h"

namespace halvorn {

void UIColorSettings::Describe(Fields& fields) {
    FIELD(IncreasedColor);
    FIELD(DecreasedColor);
    FIELD(UpgradedColor);
    FIELD(DefaultTextColor);
}

Color UIColors::OfChange(float change, bool isLowerBetter) {
    // A change of -2 where lower is better gives false != true, so it gets the increased colour.
    return (change > 0) != isLowerBetter ? IncreasedColor() : DecreasedColor();
}

std::string Colored(std::string_view text, Color color) {
    return fmt::format("<color=#{}>{}</color>", ColorUtils::ToHex(color), text);
}

} // namespace halvorn
