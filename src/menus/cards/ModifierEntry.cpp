/*
 * Turns one modifier into coloured text, with an icon for each of four kinds of damage. Initialize
 * works out the name, the upgrade factor and the direction that helps, then writes one line for
 * each part that is not zero.
 */
#include "menus/cards/ModifierEntry.h"

#include "characters/CharacterModulesManager.h"
#include "data/stats/EntityValueData.h"
#include "engine/text/NumberFormat.h"
#include "menus/UIColors.h"

namespace halvorn {

void ModifierEntry::Initialize(const ValueModifier& modifier, bool isUpgraded) {
    const EntityValueDataType stat = modifier.EntityTargetType();
    _iconPhysical.SetShown(stat == EntityValueDataType::Attack_DamagePhysical);
    _iconEnergy.SetShown(stat == EntityValueDataType::Attack_DamageEnergy);
    _iconFrost.SetShown(stat == EntityValueDataType::Attack_DamageFrost);
    _iconChemical.SetShown(stat == EntityValueDataType::Attack_DamageChemical);

    const std::string name =
        isUpgraded ? Colored(GetTranslation(stat), UIColors::UpgradedColor()) : GetTranslation(stat);
    const float factor = isUpgraded ? EntityValueData::GetUpgradableModifier(modifier) : 1;
    const bool isLowerBetter = CharacterModulesManager::Instance()->IsLowerBetter(stat);

    std::string text;
    const auto addLine = [&](float value, std::string (*write)(float, NumberStyle)) {
        if (value == 0)
            return;
        // The sign and the colour come from the plain value, and only the amount is scaled. A
        // value of -0.2 with a factor of 1.5 gives a minus sign and 0.3.
        const std::string amount = (value > 0 ? "+" : "-") + write(std::abs(value * factor), NumberStyle::Current());
        text += (text.empty() ? "" : "\r\n") + Colored(amount, UIColors::OfChange(value, isLowerBetter)) + " " + name;
    };
    if (modifier.ValueType() == ValueType::Float) {
        addLine(modifier.FloatValue().Value(), FormatPercent);
    } else {
        // This kind can give two lines, the percentage first, or no text when both parts are zero.
        addLine(modifier.ModBaseValue().Modifier(), FormatPercent);
        addLine(modifier.ModBaseValue().Base(), FormatShortest);
    }
    _label->SetText(text);
}

// Cuts the name after its first underscore, so Attack_DamagePhysical becomes DamagePhysical.
// Without an underscore the whole name stays, since npos + 1 is 0. Explain must come before
// GetCaption, which takes no stat itself.
std::string ModifierEntry::GetTranslation(EntityValueDataType type) {
    const std::string_view name = EnumName(type);
    std::string stem(name.substr(name.find('_') + 1));
    std::erase(stem, '_');
    Explain(stem);
    return GetCaption();
}

} // namespace halvorn
