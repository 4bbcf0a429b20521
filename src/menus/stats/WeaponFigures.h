#pragma once

#include "core/utils/FloatRange.h"
#include "core/utils/IntRange.h"
#include "data/enums/EntityEnums.h"

#include <array>

namespace halvorn {

class WeaponConfiguration;
struct EntityValueData;

/// How a weapon is carried and fired.
struct WeaponUse {
    bool IsUpgraded = false;
    bool IsDrone = false;
    EntityWieldingType Wielding = EntityWieldingType::Single;
    /// The shots of one attack.
    int ProjectileMultiplier = 1;
};

/// The numbers by which the menus compare weapons. They follow the firing rules, but leave out whatever depends on the
/// fight or on chance: warm-up, reloading, accuracy, critical hits, resistances and a fractional extra projectile.
struct WeaponFigures {
    static constexpr int DamageTypeCount = 4;

    /// Of one projectile: physical, energy, frost and chemical, and their sum.
    std::array<FloatRange, DamageTypeCount> Damage;
    FloatRange TotalDamage;
    int RoundsPerMinute = 0;
    int ProjectilesPerShot = 0;
    IntRange DamagePerSecond;

    /// The weapon alone. An upgrade enters its damage per second through the cadence only.
    static WeaponFigures Alone(const WeaponConfiguration& weapon, const WeaponUse& use);
    static WeaponFigures WithOwner(const WeaponConfiguration& weapon, const EntityValueData& owner,
                                   const WeaponUse& use);

    static int GetDamagePerSecond(float damage, int roundsPerMinute, int projectilesPerShot);
    /// What an upgrade multiplies damage, cadence and secondary effects by.
    static float UpgradeFactor(bool isUpgraded);
};

} // namespace halvorn
