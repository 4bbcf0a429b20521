#pragma once

#include "particles/jobs/ParticleFrame.h"

namespace halvorn {

/// Physical, energy, frost and chemical, in this order.
inline constexpr int DamageKindCount = 4;

/// The damage of one hit, before shield and health take it.
struct DamageRoll {
    std::array<float, DamageKindCount> ByKind{};
    /// What weak points and critical hits add; no resistance or multiplier touches it.
    float Bonus = 0;
    int Criticals = 0;
    bool IsWeakpoint = false;

    float Total() const { return ByKind[0] + ByKind[1] + ByKind[2] + ByKind[3] + Bonus; }
    DamageNumberType NumberType() const;
};

/// Rolls a hit of the weapon of the shooter in slot `owner` on a target with these stats.
DamageRoll RollDamage(const ParticleFrame& frame, const WeaponConfigurationData& weapon, int owner,
                      const EntityValueData& target, bool isWeakpoint);

/// The target's resistance to one kind.
const ModBaseValue& ResistanceTo(int kind, const EntityValueData& target);

/// A weapon's own amount of something, upgraded and put through its owner's stat for it.
inline float WithStat(float weaponAmount, const WeaponConfigurationData& weapon, const ModBaseValue& stat) {
    return (weaponAmount * weapon.UpgradeMultiplier + stat.Base()) * (stat.Modifier() + 1);
}

/// Damage in units of the weapon's minimum; 1 for a weapon without one.
float RelativeToMinimum(float damage, const WeaponConfigurationData& weapon);

/// For a particle that dies without a hit: sizes its effects as a plain hit on a target without resistances would.
void SetDefaultRealtiveToMinimumDamage(const ParticleFrame& frame, ParticleData& particle);

} // namespace halvorn
