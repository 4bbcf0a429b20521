#pragma once

#include "core/utils/FloatRange.h"

namespace halvorn {

class WeaponConfiguration;

/// What the particle jobs need of a `WeaponConfiguration`, which explains the fields.
struct WeaponConfigurationData {
    WeaponConfigurationData() = default;
    WeaponConfigurationData(const WeaponConfiguration& configuration, float upgradeMultiplier);

    /// False for a weapon that only has effects, even with poison, freeze or knock-back.
    bool IsDoingDamage() const {
        return DamagePhysicalBase.max > 0.0f || DamageEnergyBase.max > 0.0f || DamageFrostBase.max > 0.0f ||
               DamageChemicalBase.max > 0.0f;
    }

    float RoundsPerMinuteBase = 0.0f;
    FloatRange DamagePhysicalBase{0.0f, 0.0f};
    FloatRange DamageEnergyBase{0.0f, 0.0f};
    FloatRange DamageFrostBase{0.0f, 0.0f};
    FloatRange DamageChemicalBase{0.0f, 0.0f};
    float WeakPointDamageModifier = 0.0f;
    float CriticalChanceBase = 0.0f;
    float CriticalDamageModifier = 0.0f;
    float ExplosionRangeBase = 0.0f;
    float KnockbackBase = 0.0f;
    float FreezeBase = 0.0f;
    float PoisonBase = 0.0f;
    /// The factor with which the weapon's owner registered it.
    float UpgradeMultiplier = 1.0f;
};

} // namespace halvorn
