/*
 * Works out how many points a blow is worth, leaving the entity records as they are. RollDamage
 * settles the criticals first, because their number feeds both a flat bonus and a factor, and then
 * rolls each kind of damage with the target's resistance already taken off the shooter's stats.
 * The kinds share one index, fixed by the Kinds table. The remaining functions set damage against
 * the weapon's minimum, also for a particle that ends without a struck body.
 */
#include "particles/jobs/DamageRoll.h"

namespace halvorn {
namespace {

/// Where weapons and stat blocks keep what belongs to one kind of damage.
struct DamageKind {
    FloatRange WeaponConfigurationData::*Range;
    ModBaseValue EntityValueData::*Bonus;
    ModBaseValue EntityValueData::*Resistance;
};

constexpr std::array<DamageKind, DamageKindCount> Kinds{{
    {&WeaponConfigurationData::DamagePhysicalBase, &EntityValueData::DamagePhysical,
     &EntityValueData::PhysicalResistance},
    {&WeaponConfigurationData::DamageEnergyBase, &EntityValueData::DamageEnergy, &EntityValueData::EnergyResistance},
    {&WeaponConfigurationData::DamageFrostBase, &EntityValueData::DamageFrost, &EntityValueData::FrostResistance},
    {&WeaponConfigurationData::DamageChemicalBase, &EntityValueData::DamageChemical,
     &EntityValueData::ChemicalResistance},
}};

/// Also 0 for not-a-number.
float Positive(float value) {
    return value >= 0 ? value : 0;
}

float RollKind(const ParticleFrame& frame, FloatRange range, const ModBaseValue& stat) {
    // Each part is held at 0 on its own, so that two negatives cannot multiply into damage. A
    // range value of 15, a base of -5 and a modifier of -0.5 give 10 times 0.5, which is 5.
    return Positive(range.GetLerpedValueInRange(frame.GetRandomFloat()) + stat.Base()) * Positive(1 + stat.Modifier());
}

/// Each whole 1 of the chance is a sure critical hit, and the rest the chance of one more.
int RollCriticals(const ParticleFrame& frame, float chance) {
    const int sure = ToInt(chance);
    const bool isOneMore = frame.GetRandomFloat() <= chance - static_cast<float>(sure);
    // A chance of 1.3 gives 2 criticals on rolls up to about 0.3, and otherwise 1. The limit check
    // keeps the addition from overflowing, and a negative chance ends as 0.
    return std::max(0, sure < IntMax && isOneMore ? sure + 1 : sure);
}

/// What the shooter's missing health adds to physical damage, and its missing shield to energy damage.
std::array<ModBaseValue, DamageKindCount> Desperation(const EntityInstanceData& shooter, const EntityValueData& stats) {
    // At 0.6 of 100 health, 40 points are missing, so a base of 0.1 per point adds 4.
    const auto times = [](float missing, const ModBaseValue& perPoint) {
        return ModBaseValue(missing * perPoint.Base(), missing * perPoint.Modifier());
    };
    return {times((1 - shooter._normalizedHealth) * stats.MaxHealth.Value(), stats.DamagePhysicalPerMissingHealth),
            times((1 - shooter._normalizedShield) * stats.MaxShield.Value(), stats.DamageEnergyPerMissingShield),
            ModBaseValue::zero, ModBaseValue::zero};
}

} // namespace

DamageNumberType DamageRoll::NumberType() const {
    if (Criticals > 0)
        return IsWeakpoint ? DamageNumberType::CriticalWeakpoint : DamageNumberType::Critical;
    return IsWeakpoint ? DamageNumberType::Weakpoint : DamageNumberType::Default;
}

DamageRoll RollDamage(const ParticleFrame& frame, const WeaponConfigurationData& weapon, int owner,
                      const EntityValueData& target, bool isWeakpoint) {
    const EntityValueData& stats = frame.EntityValues[owner];
    DamageRoll roll{.Criticals = RollCriticals(frame, weapon.CriticalChanceBase + stats.CriticalChance.Value()),
                    .IsWeakpoint = isWeakpoint};
    const auto criticals = static_cast<float>(roll.Criticals);
    // Kept apart from the kinds, so neither the factor below nor the resistances touch it.
    roll.Bonus = (isWeakpoint ? stats.WeakPointDamage.Value() : 0) + criticals * stats.CriticalDamage.Value();

    float factor = weapon.UpgradeMultiplier;
    if (isWeakpoint)
        factor *= 1 + stats.WeakPointDamage.Modifier() + weapon.WeakPointDamageModifier;
    // Criticals multiply: two of them with modifiers of 0.5 in all give 1.5 squared, or 2.25.
    if (roll.Criticals > 0)
        factor *= std::pow(1 + stats.CriticalDamage.Modifier() + weapon.CriticalDamageModifier, criticals);

    const auto desperation = Desperation(frame.Entities[owner], stats);
    for (int kind = 0; kind < DamageKindCount; ++kind) {
        const FloatRange range = weapon.*Kinds[kind].Range;
        // A robot's bonuses only strengthen the kinds that its weapon has; an entity's always count.
        if (range.max == 0 && owner >= frame.MaximumEntities)
            continue;
        const ModBaseValue stat = stats.*Kinds[kind].Bonus + desperation[kind] - ResistanceTo(kind, target);
        roll.ByKind[kind] = RollKind(frame, range, stat) * factor;
    }
    return roll;
}

const ModBaseValue& ResistanceTo(int kind, const EntityValueData& target) {
    return target.*Kinds[kind].Resistance;
}

float RelativeToMinimum(float damage, const WeaponConfigurationData& weapon) {
    float minimum = 0;
    for (const DamageKind& kind : Kinds)
        minimum += (weapon.*kind.Range).min;
    // Minimum damages of 10 and 5 make 15, so 30 points give 2. A weapon without a minimum gives
    // 1.
    return minimum != 0 ? damage / minimum : 1;
}

void SetDefaultRealtiveToMinimumDamage(const ParticleFrame& frame, ParticleData& particle) {
    const int owner = frame.GetOwnerValueIndex(particle);
    const WeaponConfigurationData* weapon = frame.WeaponOf(particle);
    if (owner < 0 || !weapon || !frame.ConfigurationOf(particle).IsDoingDamage)
        return;
    // With no target to strike, this roll leaves out resistance, weak points, criticals and what
    // missing health or shield would add.
    float damage = 0;
    for (const DamageKind& kind : Kinds)
        damage += RollKind(frame, weapon->*kind.Range, frame.EntityValues[owner].*kind.Bonus);
    particle.RealtiveToMinimumDamage = RelativeToMinimum(weapon->UpgradeMultiplier * damage, *weapon);
}

} // namespace halvorn
