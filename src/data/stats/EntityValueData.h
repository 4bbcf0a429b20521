#pragma once

#include "data/enums/CharacterEnums.h"
#include "data/stats/ValueModifier.h"

#include <span>
#include <string_view>

namespace halvorn {

class CharacterModuleInstance;
class EntityConfiguration;
class ItemInstance;
struct StatMember;

/// The stat block of an entity, player or boss: one tracked value for each `EntityValueDataType`. Jobs read it; the
/// main thread changes it through `Modify`, which stamps each change so that action conditions can react to it.
struct EntityValueData {
    ModBaseValue DamagePhysical;
    ModBaseValue DamageEnergy;
    ModBaseValue DamageFrost;
    ModBaseValue DamageChemical;
    ModBaseValue DamagePhysicalPerMissingHealth;
    ModBaseValue DamageEnergyPerMissingShield;
    ModBaseValue WeakPointDamage;
    FloatValue CriticalChance;
    ModBaseValue CriticalDamage;
    ModBaseValue RoundsPerMinute;
    ModBaseValue Accuracy;
    FloatValue PenetrationChance;
    ModBaseValue ExplosionRange;
    ModBaseValue Knockback;
    ModBaseValue Freeze;
    ModBaseValue Poison;
    ModBaseValue ProjectilesPerShot;
    ModBaseValue MaxAmmunition;
    FloatValue ReloadSpeedModifier;
    ModBaseValue MaxHealth;
    ModBaseValue MaxShield;
    FloatValue MovementSpeedModifier;
    FloatValue AimMovementSpeedModifier;
    ModBaseValue ShieldRegeneration;
    ModBaseValue ShieldRegenerationDelay;
    ModBaseValue HealingRegeneration;
    ModBaseValue PickupRange;
    FloatValue DodgeChance;
    ModBaseValue LifeSteal;
    ModBaseValue ShieldSteal;
    FloatValue FreezeDuration;
    FloatValue PoisonLength;
    ModBaseValue ViewDetectionRange;
    ModBaseValue ProximityDetectionRange;
    ModBaseValue PhysicalResistance;
    ModBaseValue EnergyResistance;
    ModBaseValue FrostResistance;
    ModBaseValue ChemicalResistance;
    ModBaseValue ActionAbilityPower;
    ModBaseValue ActionAbilityDuration;
    ModBaseValue ActionAbilityCooldown;
    ModBaseValue ActionItemPower;
    ModBaseValue ActionItemDuration;
    ModBaseValue ActionItemCooldown;
    ModBaseValue ActionBuffPower;
    ModBaseValue ActionDebuffPower;
    ModBaseValue ActionBuffDuration;
    ModBaseValue ActionDebuffDuration;
    ModBaseValue ActionMaxCharges;
    ModBaseValue ActionMaxStacks;
    FloatValue ActionDoubleOcurranceChance;
    FloatValue ActionTripleOcurranceChance;
    FloatValue ActionNoCooldownChance;
    ModBaseValue ActionHealingGain;
    ModBaseValue ActionHealingGiven;
    ModBaseValue ExperienceGain;
    ModBaseValue ExperienceGiven;
    ModBaseValue ScrapGain;
    ModBaseValue ScrapGiven;
    ModBaseValue SummonsSpawnAmount;
    ModBaseValue SummonsResistance;
    ModBaseValue SummonsHealth;
    ModBaseValue SummonsDuration;
    FloatValue SummonsAttackModifier;
    ModBaseValue DroneExtraAmount;
    ModBaseValue DroneRoundsPerMinute;
    FloatValue ScrapFindRate;
    FloatValue PickupFindRate;
    ModBaseValue PickupHealth;
    ModBaseValue PickupAmmo;
    ModBaseValue PickupCooldown;
    FloatValue Luck;

    /// The block of an enemy, summon or prop: the common defaults plus its modifiers, uncapped and without history.
    static EntityValueData CreateEntityValueData(const EntityConfiguration& entityConfiguration);
    /// The block of a robot at this point of the run. Empty and unloaded instances are skipped.
    static EntityValueData CreateEntityValueData(std::span<const CharacterModuleInstance> equipment,
                                                 std::span<const ItemInstance> items, bool isPlayer,
                                                 StartCharacterType startCharacterType);

    /// Applies a change × `upgradeModifier`, stamped with the engine frame (or `UntrackedFrame`) and the game time.
    /// A change of the wrong kind for its stat is logged and skipped.
    EntityValueData& Modify(const ValueModifier& modifier, int frameCount, float time, float upgradeModifier);
    void Modify(EntityValueDataType stat, const ModBaseValue& value, int frameCount, float time, float upgradeModifier);
    void Modify(EntityValueDataType stat, const FloatValue& value, int frameCount, float time, float upgradeModifier);

    /// What happened to a stat in that frame; for a mod-base stat, in that frame or later.
    bool HasChanged(EntityValueDataType stat, int frameCount) const;
    bool HasIncreased(EntityValueDataType stat, int frameCount) const;
    bool HasDecreased(EntityValueDataType stat, int frameCount) const;

    /// Caps chances and resistances from above. The capped stats lose their history.
    static void ApplyConstraints(EntityValueData& result, bool isPlayer);
    /// The factor on a modifier of an upgraded module or item: 2 when it helps, 0.5 when it hurts.
    static float GetUpgradableModifier(const ValueModifier& modifier);

    /// All members in declaration order, for code that lists the stats.
    static std::span<const StatMember> Members();
    /// The member that holds a stat, or null for a value that names none.
    static const StatMember* FindMember(EntityValueDataType stat);
};

/// Where a stat block keeps one stat. Exactly one of the two pointers is set.
struct StatMember {
    EntityValueDataType Stat;
    /// The member's name, such as "MaxHealth", from which the keys of its texts are built.
    std::string_view Name;
    ModBaseValue EntityValueData::*ModBase = nullptr;
    FloatValue EntityValueData::*Float = nullptr;
};

} // namespace halvorn
