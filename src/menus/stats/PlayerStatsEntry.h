#pragma once

#include "data/stats/TrackedValues.h"
#include "engine/base/NamedEnum.h"
#include "engine/ui/UIText.h"
#include "menus/stats/AttributeTooltipTrigger.h"

namespace halvorn {

/// How a stat is written: as a whole number, as a percentage, as its base and its modifier, as a percentage counted
/// from 100, or as its modifier alone.
NAMED_ENUM(StatsType, Absolute, Percentage, Both, Percentage100, PercentageModifier);

/// One row of a statistics block.
struct StatsEntryConfig {
    /// A member of EntityValueData.
    std::string Name;
    halvorn::StatsType StatsType = halvorn::StatsType::Absolute;
    /// Shows the negated value.
    bool Invert = false;
    /// Puts a plus before a value that is not negative.
    bool ShowPlus = false;

    void Describe(Fields& fields);
};

/// Shows one stat of a build, coloured by how it compares with a bare robot's. Its texts are "Label" and "Value".
class PlayerStatsEntry : public AttributeTooltipTrigger {
public:
    struct Settings {
        /// The caption's width beside a plain number, relative to the row's.
        float FloatValueSizeDeltaX = -58;

        void Describe(Fields& fields);
    };

    explicit PlayerStatsEntry(const Settings& settings) : _floatValueSizeDeltaX(settings.FloatValueSizeDeltaX) {}

    /// With `invertHighlight` a rise is shown as a loss.
    void Initialize(const ModBaseValue& value, std::string_view propertyName, const ModBaseValue& defaultValue,
                    const StatsEntryConfig& formatting, bool invertHighlight);
    void Initialize(const FloatValue& value, std::string_view propertyName, float differenceToDefault,
                    const StatsEntryConfig& formatting, bool invertHighlight);

    const std::string& ValueText() const { return _value->Text(); }
    void SetValueText(std::string_view text) { _value->SetText(text); }

private:
    void SetAttribute(std::string_view propertyName);

    LayoutPart<UIText> _value{*this, "Value"};
    float _floatValueSizeDeltaX;
};

} // namespace halvorn
