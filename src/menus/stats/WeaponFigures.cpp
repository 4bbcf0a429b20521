/*
 * Works out a weapon's damage, cadence, projectiles and damage per second from its configuration
 * and its owner's stats. WithOwner does the main calculation in a fixed order, since the damage
 * per second needs the total damage, the cadence and the projectile count before it. Alone runs
 * the same calculation with default stats and then replaces two results, so a change to WithOwner
 * reaches both.
 */
#include "menus/stats/WeaponFigures.h"

#include "data/entities/WeaponConfiguration.h"
#include "data/stats/EntityValueData.h"

namespace halvorn {
namespace {

constexpr float UpgradeGain = 0.25f;
constexpr float SecondsPerMinute = 60;

std::array<FloatRange, WeaponFigures::DamageTypeCount> BaseDamageOf(const WeaponConfiguration& weapon) {
    return {weapon.DamagePhysicalBase(), weapon.DamageEnergyBase(), weapon.DamageFrostBase(),
            weapon.DamageChemicalBase()};
}

FloatRange Sum(const std::array<FloatRange, WeaponFigures::DamageTypeCount>& ranges) {
    FloatRange sum;
    for (const FloatRange& range : ranges)
        sum = {sum.min + range.min, sum.max + range.max};
    return sum;
}

IntRange PerSecond(FloatRange damage, int roundsPerMinute, int projectiles) {
    return {WeaponFigures::GetDamagePerSecond(damage.min, roundsPerMinute, projectiles),
            WeaponFigures::GetDamagePerSecond(damage.max, roundsPerMinute, projectiles)};
}

} // namespace

WeaponFigures WeaponFigures::Alone(const WeaponConfiguration& weapon, const WeaponUse& use) {
    WeaponFigures figures = WithOwner(weapon, EntityValueData{}, use);
    // Takes the damage before the upgrade but the cadence after it. It must precede the next line,
    // which drops the projectile multiplier from the count.
    figures.DamagePerSecond = PerSecond(Sum(BaseDamageOf(weapon)), figures.RoundsPerMinute, figures.ProjectilesPerShot);
    figures.ProjectilesPerShot = ToIndex(use.Wielding) * weapon.ProjectilesPerShot();
    return figures;
}

WeaponFigures WeaponFigures::WithOwner(const WeaponConfiguration& weapon, const EntityValueData& owner,
                                       const WeaponUse& use) {
    WeaponFigures figures{.Damage = BaseDamageOf(weapon)};
    // Must keep the order of BaseDamageOf, as both are read by the same index.
    const std::array stats{&owner.DamagePhysical, &owner.DamageEnergy, &owner.DamageFrost, &owner.DamageChemical};
    for (std::size_t type = 0; type < stats.size(); ++type) {
        // Both factors stop at zero, so two negative ones cannot multiply into damage. A base of
        // 10 with a stat of base 2 and modifier 0.5 gives 12 * 1.5 = 18, or 22.5 when upgraded.
        const auto raised = [&, stat = stats[type]](float damage) {
            return std::max(0.0f, damage + stat->Base()) * std::max(0.0f, stat->Modifier() + 1) *
                   UpgradeFactor(use.IsUpgraded);
        };
        figures.Damage[type] = {raised(figures.Damage[type].min), raised(figures.Damage[type].max)};
    }
    figures.TotalDamage = Sum(figures.Damage);

    const ModBaseValue cadence(weapon.RoundsPerMinuteBase(), use.IsUpgraded ? UpgradeGain : 0);
    figures.RoundsPerMinute =
        ToInt((cadence + (use.IsDrone ? owner.DroneRoundsPerMinute : owner.RoundsPerMinute)).Value());
    const ModBaseValue projectiles(static_cast<float>(weapon.ProjectilesPerShot()));
    figures.ProjectilesPerShot =
        use.ProjectileMultiplier * ToIndex(use.Wielding) * ToInt((projectiles + owner.ProjectilesPerShot).Value());
    figures.DamagePerSecond = PerSecond(figures.TotalDamage, figures.RoundsPerMinute, figures.ProjectilesPerShot);
    return figures;
}

// Made whole for one projectile before the count multiplies it: 90 rounds per minute, 10 damage
// and 2 projectiles give 15, then 30.
int WeaponFigures::GetDamagePerSecond(float damage, int roundsPerMinute, int projectilesPerShot) {
    return projectilesPerShot * ToInt(static_cast<float>(roundsPerMinute) / SecondsPerMinute * damage);
}

float WeaponFigures::UpgradeFactor(bool isUpgraded) {
    return isUpgraded ? 1 + UpgradeGain : 1;
}

} // namespace halvorn
