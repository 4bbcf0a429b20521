#pragma once

#include "data/enums/EntityValueDataType.h"
#include "data/stats/TrackedValues.h"

#include <array>

namespace halvorn {

/// Which kind of tracked value holds a stat.
NAMED_ENUM(ValueType, ModBase, Float);

/// One change of one stat, as modules, items and entities grant it. Authored as {"stat": ..., "base": 5},
/// {"stat": ..., "modifier": 0.1} or, for a stat held as a float, {"stat": ..., "value": 0.1}.
class ValueModifier {
public:
    /// The stats that a stat block holds as a `FloatValue`; every other one is a `ModBaseValue`.
    static constexpr std::array FloatEntityValueTypes{
        EntityValueDataType::General_MovementSpeedModifier,
        EntityValueDataType::General_AimMovementSpeedModifier,
        EntityValueDataType::General_DodgeChance,
        EntityValueDataType::Resistance_FreezeDuration,
        EntityValueDataType::Resistance_PoisonLength,
        EntityValueDataType::Attack_CriticalChance,
        EntityValueDataType::Extra_SummonsAttackModifier,
        EntityValueDataType::Action_DoubleOcurranceChance,
        EntityValueDataType::Action_TripleOcurranceChance,
        EntityValueDataType::Action_NoCooldownChance,
        EntityValueDataType::Attack_ReloadSpeedModifier,
        EntityValueDataType::Attack_PenetrationChance,
        EntityValueDataType::Loot_PickupFindRate,
        EntityValueDataType::Loot_ScrapFindRate,
        EntityValueDataType::Loot_Luck,
    };
    /// Whether `FloatEntityValueTypes` holds the stat.
    static bool IsFloatStat(EntityValueDataType stat);

    ValueModifier() = default;
    ValueModifier(EntityValueDataType targetType, const halvorn::ModBaseValue& change);
    ValueModifier(EntityValueDataType targetType, const halvorn::FloatValue& change);

    EntityValueDataType EntityTargetType() const { return _entityTargetType; }
    /// Which of `ModBaseValue` and `FloatValue` carries the change.
    halvorn::ValueType ValueType() const { return _valueType; }
    const halvorn::ModBaseValue& ModBaseValue() const { return _modBaseValue; }
    const halvorn::FloatValue& FloatValue() const { return _floatValue; }
    /// The float value, or the effective value of a mod-base change.
    float Value() const;

    /// Derives the value type from the stat.
    void UpdateValueType();
    void Describe(Fields& fields);

private:
    EntityValueDataType _entityTargetType = EntityValueDataType::Attack_DamagePhysical;
    halvorn::ValueType _valueType = halvorn::ValueType::ModBase;
    halvorn::ModBaseValue _modBaseValue;
    halvorn::FloatValue _floatValue;
};

} // namespace halvorn
