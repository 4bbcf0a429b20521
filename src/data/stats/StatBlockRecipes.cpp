/*
 * Builds new stat blocks by adding up everything that shapes an entity. Entities with a
 * configuration take a short path: common defaults, then their modifiers. Players and bosses go
 * through `RobotRecipe`, which takes modules and items first, then start tables, caps, stamped
 * bonuses and at last the base values of a robot. It reads the current run, the difficulty and the
 * clock from global sources, so the same equipment can give another block at another time.
 */
#include "core/settings/SettingsManager.h"
#include "core/shell/UpdateManager.h"
#include "data/GameSources.h"
#include "data/collectables/CollectableInstances.h"
#include "data/entities/EntityConfiguration.h"
#include "data/stats/CharacterStartValues.h"
#include "data/stats/EntityValueData.h"
#include "data/stats/RobotMagazine.h"
#include "engine/base/Clock.h"

#include <algorithm>

namespace halvorn {
namespace {

using Stat = EntityValueDataType;

// This list and the next may hold only mod-base stats, because `Member` uses the `ModBase` pointer
// without a test.
constexpr std::array DamageStats{Stat::Attack_DamagePhysical, Stat::Attack_DamageEnergy, Stat::Attack_DamageFrost,
                                 Stat::Attack_DamageChemical};
constexpr std::array ResistanceStats{Stat::Resistance_ChemicalResistance, Stat::Resistance_EnergyResistance,
                                     Stat::Resistance_FrostResistance, Stat::Resistance_PhysicalResistance};

// What every fighter has.
constexpr float BaseCriticalChance = 0.1f;
constexpr float BaseCriticalDamage = 0.5f;
constexpr float BaseWeakPointDamage = 0.5f;
constexpr float BaseShieldRegenerationDelay = 5.0f;

constexpr float EntityAccuracy = 5.0f;
constexpr float EntityShieldRegeneration = 1.0f;

constexpr float RobotAccuracy = 1.0f;
constexpr float RobotShieldRegeneration = 70.0f;
constexpr float RobotPickupRange = 2.0f;
constexpr float PickupRangePerPerkLevel = 0.5f;

constexpr float BossPoisonLength = 1.0f;
constexpr float BossCap = 0.9f;
// The resistance that a boss has gained by the end of the run.
constexpr float HardBossResistance = 0.7f;
constexpr float NormalBossResistance = 0.5f;
// What a boss loses below the hard difficulty.
constexpr float NormalBossHandicap = -0.25f;
constexpr float NormalBossDroneHandicap = -0.3f;

// Takes a fraction, not a number out of a hundred: 0.5 stands for 50%. The base part stays zero.
constexpr ModBaseValue Percent(float modifier) {
    return {0.0f, modifier};
}

/// The index comes from a file that players can edit, so it is clamped to the table.
template <typename T>
T Row(const std::vector<T>& table, int index) {
    // With three rows, index 7 gives row 2 and index -1 gives row 0. An empty table gives a zero
    // value, so a recipe without a run adds nothing from its tables.
    return table.empty() ? T{} : table[std::clamp(index, 0, static_cast<int>(table.size()) - 1)];
}

void AddCommonBase(EntityValueData& block, float accuracy, float shieldRegeneration) {
    block.Accuracy += ModBaseValue(accuracy);
    block.ShieldRegeneration += ModBaseValue(shieldRegeneration);
    block.ShieldRegenerationDelay += ModBaseValue(BaseShieldRegenerationDelay);
    block.CriticalChance += FloatValue(BaseCriticalChance);
    block.CriticalDamage += Percent(BaseCriticalDamage);
    block.WeakPointDamage += Percent(BaseWeakPointDamage);
}

/// Assembles the stat block of a player or boss. The order matters twice: only what precedes a cap is capped, and a
/// stamped change stays in a stat's history only if nothing is added to that stat afterwards.
class RobotRecipe {
public:
    // Adds to `_block` without clearing it, so a recipe is good for one call.
    EntityValueData Build(std::span<const CharacterModuleInstance> equipment, std::span<const ItemInstance> items,
                          bool isPlayer, StartCharacterType character) {
        for (const auto& module : equipment)
            AddModifiersOf(module);
        for (const auto& item : items)
            AddModifiersOf(item);
        _block.MaxHealth += ByDifficulty(isPlayer ? _tables.StartHeathPlayers : _tables.StartHeathBosses);
        // Added before the caps, so that start resistance and equipment share one limit.
        Add(ResistanceStats, ByDifficulty(isPlayer ? _tables.StartResistancePlayers : _tables.StartResistanceBosses));
        EntityValueData::ApplyConstraints(_block, isPlayer);

        // Has to come before the stamps: adding to the damage stats after `StampDamagePerk` would
        // cost them the history of that change.
        Add(DamageStats, ByDifficulty(isPlayer ? _tables.StartDamagePlayers : _tables.StartDamageBosses));
        if (isPlayer) {
            StampDamagePerk();
            StampStartCharacter(character);
        } else {
            _block.PoisonLength += FloatValue(BossPoisonLength);
            StampBossGrowth();
            // The growth has raised the resistances again since the first caps, so they need a
            // second limit.
            CapBoss();
        }
        AddRobotBase();
        return _block;
    }

private:
    template <typename T>
    T ByDifficulty(const std::vector<T>& table) const {
        return Row(table, ToIndex(_difficulty));
    }

    int PerkLevel(PerkType perk) const { return _run ? _run->GetPerkLevel(perk) : 0; }
    // Only for stats held as a `ModBaseValue`; `CriticalChance`, for one, has no such pointer.
    ModBaseValue& Member(Stat stat) { return _block.*EntityValueData::FindMember(stat)->ModBase; }

    void Add(std::span<const Stat> stats, const ModBaseValue& amount) {
        for (Stat stat : stats)
            Member(stat) += amount;
    }

    // Uses the present frame and time, so conditions can react to the bonus as a change made now.
    // The factor is 1 because upgrades concern only modules and items.
    void Stamp(const ValueModifier& modifier) { _block.Modify(modifier, Clock::Frame(), UpdateManager::Time(), 1.0f); }

    void Stamp(std::span<const Stat> stats, const ModBaseValue& amount) {
        for (Stat stat : stats)
            Stamp({stat, amount});
    }

    void AddModifiersOf(const AbstractInstance& instance) {
        if (!instance.Collectable())
            return;
        for (const ValueModifier& modifier : instance.Collectable()->Modifiers()) {
            // Chosen for each modifier, not for the whole instance: one upgraded item can have its
            // bonus doubled and its drawback halved.
            const float factor = instance.IsUpgraded() ? EntityValueData::GetUpgradableModifier(modifier) : 1.0f;
            _block.Modify(modifier, UntrackedFrame, 0.0f, factor);
        }
    }

    void StampDamagePerk() {
        // Level 0 must not reach `Row`, which would return the unused entry 0. A level beyond the
        // table gets the last entry.
        if (const int level = PerkLevel(PerkType::DamageBoost); level >= 1)
            Stamp(DamageStats, Percent(Row(_tables.DamageModifiers, level)));
    }

    void StampStartCharacter(StartCharacterType character) {
        for (const ValueModifier& modifier : _tables.ModifiersOf(character))
            Stamp(modifier);
    }

    void StampBossGrowth() {
        const RunProgress run = RunSource::CurrentProgress();
        const auto level = static_cast<float>(run.Level);
        // Level 3 of 12 gives 0.25, which means 0.175 resistance on hard and 0.125 below it. A run
        // without levels counts as no progress instead of dividing by zero.
        const float progress = run.LevelCount > 0 ? level / static_cast<float>(run.LevelCount) : 0.0f;

        Stamp(std::array{Stat::General_MaxHealth, Stat::General_MaxShield},
              Percent(ByDifficulty(_tables.BossHealthByLevelModifier) * level));
        // Relies on the difficulties being numbered from easy to hard. From `Hard` upwards a boss
        // gets the larger resistance and none of the handicaps below.
        if (_difficulty >= DifficultyType::Hard) {
            Stamp(ResistanceStats, Percent(progress * HardBossResistance));
            return;
        }
        // A `FloatValue` here, unlike the lines after it, because `Modify` refuses a change whose
        // kind doesn't match the stat.
        Stamp({Stat::Attack_CriticalChance, FloatValue(NormalBossHandicap)});
        Stamp({Stat::Attack_WeakPointDamage, Percent(NormalBossHandicap)});
        Stamp({Stat::Extra_DroneRoundsPerMinute, Percent(NormalBossDroneHandicap)});
        Stamp(ResistanceStats, Percent(progress * NormalBossResistance));
        // The penalty grows with the run: -0.25 at the start, -0.375 halfway and -0.5 at the end.
        Stamp({Stat::Action_Buff_Power, Percent(NormalBossHandicap * progress + NormalBossHandicap)});
    }

    void CapBoss() {
        for (Stat stat : ResistanceStats)
            CapModifier(Member(stat), BossCap);
        CapValue(_block.DodgeChance, BossCap);
        // `AddRobotBase` adds 0.1 after this, so a boss ends at a critical chance of 1 at most.
        CapValue(_block.CriticalChance, BossCap);
    }

    void AddRobotBase() {
        AddCommonBase(_block, RobotAccuracy, RobotShieldRegeneration);
        _block.MaxAmmunition += ModBaseValue(RobotMagazine);
        const auto pickupPerk = static_cast<float>(PerkLevel(PerkType::IncreasedPickupRangeAndPower));
        // Perk level 3 gives a base of 2 and a modifier of 1.5; without the perk the modifier is
        // 0.
        _block.PickupRange += ModBaseValue(RobotPickupRange, PickupRangePerPerkLevel * pickupPerk);
    }

    // Members are initialised in the order of declaration, and `_tables` needs both `_noTables`
    // and `_run`, so it must stay below them. It may refer to this object's own `_noTables`, so a
    // copied recipe would still point into the first one.
    const CharacterStartValues _noTables;
    const RunSource* _run = RunSource::Current();
    const CharacterStartValues& _tables = _run ? _run->StartValues() : _noTables;
    // Until the settings are ready, blocks are built as for `Normal`.
    const DifficultyType _difficulty =
        SettingsManager::IsInitialized() ? SettingsManager::Difficulty().Value() : DifficultyType::Normal;
    EntityValueData _block;
};

} // namespace

EntityValueData EntityValueData::CreateEntityValueData(const EntityConfiguration& entityConfiguration) {
    EntityValueData block;
    AddCommonBase(block, EntityAccuracy, EntityShieldRegeneration);
    for (const ValueModifier& modifier : entityConfiguration.Modifiers())
        block.Modify(modifier, UntrackedFrame, 0.0f, 1.0f);
    return block;
}

EntityValueData EntityValueData::CreateEntityValueData(std::span<const CharacterModuleInstance> equipment,
                                                       std::span<const ItemInstance> items, bool isPlayer,
                                                       StartCharacterType startCharacterType) {
    // A fresh recipe for each block starts from an empty `_block` and picks up the run and
    // difficulty of this moment.
    return RobotRecipe().Build(equipment, items, isPlayer, startCharacterType);
}

} // namespace halvorn
