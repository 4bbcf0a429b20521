/*
 * Writes one stat as a row: its caption, its value in the configured format and a colour for the
 * change from the default. StatsEntryConfig::Describe checks that the stat exists and that the
 * format suits its kind, which the two Initialize overloads build on. Values with base and
 * modifier are coloured by markup inside the text, plain numbers by the colour of the whole text.
 */
#include "menus/stats/PlayerStatsEntry.h"

#include "data/stats/EntityValueData.h"
#include "engine/assets/Fields.h"
#include "engine/base/Log.h"
#include "engine/text/Localization.h"
#include "engine/text/NumberFormat.h"
#include "menus/UIColors.h"

#include <algorithm>

namespace halvorn {
namespace {

std::string WholeNumber(float value) {
    return std::to_string(ToInt(value));
}

std::string Percent(float value) {
    return FormatPercent(value);
}

std::string Written(float value, std::string (*write)(float), const StatsEntryConfig& formatting) {
    // Zero is left alone because negating a float zero gives a negative zero. With Invert and
    // ShowPlus -5 is written "+5", and 0 gets a plus too; a minus comes from the writer itself.
    const float shown = formatting.Invert && value != 0 ? -value : value;
    return (formatting.ShowPlus && shown >= 0 ? "+" : "") + write(shown);
}

std::string Highlighted(const std::string& text, float difference, bool invertHighlight) {
    // An unchanged value gets no markup and keeps the text's own colour.
    return difference == 0 ? text : Colored(text, UIColors::OfChange(difference, invertHighlight));
}

/// For the formats that need no more than the effective value.
std::string WrittenValue(float value, const StatsEntryConfig& formatting) {
    if (formatting.StatsType == StatsType::Absolute)
        return Written(value, WholeNumber, formatting);
    // Percentage100 is for stats stored as a distance from the whole: 0.25 becomes 1.25, and is
    // written as 125 percent.
    return Written(formatting.StatsType == StatsType::Percentage100 ? value + 1 : value, Percent, formatting);
}

bool NeedsModifier(StatsType type) {
    return type == StatsType::Both || type == StatsType::PercentageModifier;
}

} // namespace

void StatsEntryConfig::Describe(Fields& fields) {
    FIELD(Name).Required();
    FIELD(StatsType);
    FIELD(Invert);
    FIELD(ShowPlus);

    // Comes after the fields are read, since it tests the name and the format together. A plain
    // number has only its value, so the formats that show a modifier are refused for it.
    const auto members = EntityValueData::Members();
    const auto member = std::ranges::find(members, Name, &StatMember::Name);
    if (member == members.end())
        fields.Fail("name", "is not a stat");
    else if (member->Float && NeedsModifier(StatsType))
        fields.Fail("statsType", "this stat is a plain number, and has no modifier to show");
}

void PlayerStatsEntry::Settings::Describe(Fields& fields) {
    FIELD(FloatValueSizeDeltaX);
}

void PlayerStatsEntry::Initialize(const ModBaseValue& value, std::string_view propertyName,
                                  const ModBaseValue& defaultValue, const StatsEntryConfig& formatting,
                                  bool invertHighlight) {
    SetAttribute(propertyName);
    // Base and modifier are subtracted separately, so under Both a change in the modifier alone
    // colours only the part after the bar.
    const ModBaseValue difference = value - defaultValue;
    const std::string modifier = Written(value.Modifier(), Percent, formatting);

    // Whatever has no maximum health cannot be destroyed.
    if (propertyName == "MaxHealth" && value.Value() == 0) {
        SetValueText("∞");
    } else if (formatting.StatsType == StatsType::Both) {
        const std::string base = Written(value.Base(), WholeNumber, formatting);
        SetValueText(Highlighted(base, difference.Base(), invertHighlight) + " | " +
                     Highlighted(modifier, difference.Modifier(), invertHighlight));
    } else {
        // The text may show only the modifier, but its colour follows the effective value.
        const bool showsModifier = formatting.StatsType == StatsType::PercentageModifier;
        const std::string text = showsModifier ? modifier : WrittenValue(value.Value(), formatting);
        SetValueText(Highlighted(text, difference.Value(), invertHighlight));
    }
}

void PlayerStatsEntry::Initialize(const FloatValue& value, std::string_view propertyName, float differenceToDefault,
                                  const StatsEntryConfig& formatting, bool invertHighlight) {
    SetAttribute(propertyName);
    if (formatting.StatsType == StatsType::Both)
        Log::Error("Not supported!");
    else if (!NeedsModifier(formatting.StatsType))
        SetValueText(WrittenValue(value.Value(), formatting));

    // Without a difference the colour is not touched, so the row relies on being fresh from its
    // template, as PlayerStats makes it.
    if (differenceToDefault != 0)
        _value->SetColor(UIColors::OfChange(differenceToDefault, invertHighlight));
    // Plain numbers give their caption a width of its own; the height stays as laid out.
    UIRect& caption = _label->GetRect();
    caption.SetSizeDelta({_floatValueSizeDeltaX, caption.SizeDelta().y});
}

void PlayerStatsEntry::SetAttribute(std::string_view propertyName) {
    // The name itself is part of the key, so "MaxHealth" reads "attribute.MaxHealth", and a new
    // stat needs that text as well as its two tooltip texts.
    _label->SetText(Localization::Get(fmt::format("attribute.{}", propertyName)) + ":");
    Explain(propertyName);
}

} // namespace halvorn
