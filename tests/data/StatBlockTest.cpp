/*
 * Checks EntityValueData, first as a block that records in which frame a stat changed, then as the
 * result of the recipes that build it for an entity, a player or a boss. The recipes combine items
 * with start tables, difficulty, perks and run progress, which the Recipes fixture supplies
 * through FakeGame and the settings. The numbers in its tables are chosen so that a result shows
 * which entry was used.
 */
#include "data/stats/EntityValueData.h"

#include "data/DataFixture.h"
#include "data/collectables/CollectableInstances.h"
#include "data/entities/EntityConfiguration.h"
#include "engine/base/Clock.h"

#include <gtest/gtest.h>

namespace halvorn {
namespace {

using enum EntityValueDataType;

// Changes one stat in a fresh block and asks about all of them. If two stats shared a member, or
// one were missing from a lookup, another stat would answer wrongly for frame 7.
TEST(StatBlock, EveryStatHasAMemberOfItsOwn) {
    for (const auto stat : EnumValues<EntityValueDataType>()) {
        EntityValueData block;
        block.Modify(ValueModifier::IsFloatStat(stat) ? ValueModifier(stat, FloatValue::one)
                                                      : ValueModifier(stat, ModBaseValue::one),
                     7, 10, 1);
        for (const auto other : EnumValues<EntityValueDataType>())
            ASSERT_EQ(block.HasIncreased(other, 7), other == stat) << EnumName(stat) << " and " << EnumName(other);
    }
}

TEST(StatBlock, AChangeOfTheWrongKindIsLoggedAndSkipped) {
    LogCapture log;
    EntityValueData block;
    // Critical chance is a float stat and gets a base-and-modifier value; the next line does the
    // reverse.
    block.Modify({Attack_CriticalChance, ModBaseValue::one}, 7, 10, 1);
    block.Modify({Attack_DamagePhysical, FloatValue::one}, 7, 10, 1);

    EXPECT_FALSE(block.HasChanged(Attack_CriticalChance, 7) || block.HasChanged(Attack_DamagePhysical, 7));
    EXPECT_FALSE(block.HasChanged(static_cast<EntityValueDataType>(-1), 7));
    // The order matters: two errors come from Modify and the last from asking about the stat -1.
    // Asking about the valid stats logs nothing.
    EXPECT_EQ(log.Errors, (std::vector<std::string>{"Attack_CriticalChance is not a mod base type or is not supported!",
                                                    "Attack_DamagePhysical is not a float type or is not supported!",
                                                    "-1 is not supported!"}));
}

class Recipes : public testing::Test {
protected:
    Recipes() {
        CharacterStartValues& tables = _game.Tables;
        // Indexed by difficulty. Normal picks the middle entry: 200 for players, 1000 for bosses,
        // and 0.5 for the growth per level.
        tables.StartHeathPlayers = {ModBaseValue(300), ModBaseValue(200), ModBaseValue(100)};
        tables.StartHeathBosses = {ModBaseValue(500), ModBaseValue(1000), ModBaseValue(2000)};
        tables.BossHealthByLevelModifier = {0, 0.5f, 1};
        tables.DamageModifiers = {0, 0.1f, 0.2f};
        tables.KatoroModifiers = {{Resistance_FrostResistance, ModBaseValue(0, 0.5f)}};
        _engine.Settings.Difficulty.Change(DifficultyType::Normal);
    }

    static EntityValueData Build(const char* item, bool isUpgraded, bool isPlayer, StartCharacterType character = {}) {
        // Only the middle item is initialised. The empty one and the one that never loaded must be
        // passed over without harm.
        std::array items{ItemInstance(), ItemInstance(item, isUpgraded), ItemInstance("never-loaded")};
        items[1].Initialize();
        return EntityValueData::CreateEntityValueData(Loadout(), items, isPlayer, character);
    }

    DataEngine _engine{R"(
        "rat": {"asset": "EntityConfiguration", "modifiers": [
            {"stat": "General_MaxHealth", "base": 40}, {"stat": "General_DodgeChance", "value": 0.95}]},
        "mixed": {"asset": "ItemConfiguration", "modifiers": [
            {"stat": "General_MaxHealth", "modifier": 0.25}, {"stat": "General_MovementSpeedModifier", "value": -0.2},
            {"stat": "Action_Ability_Cooldown", "modifier": -0.1}]},
        "huge": {"asset": "ItemConfiguration", "modifiers": [
            {"stat": "Resistance_FrostResistance", "modifier": 1.2}, {"stat": "General_DodgeChance", "value": 1.5},
            {"stat": "Attack_CriticalChance", "value": 2}]})"};
    FakeGame _game;
};

TEST_F(Recipes, AnEntityIsUncappedAndHasNoHistory) {
    const auto block = EntityValueData::CreateEntityValueData(_engine.Get<EntityConfiguration>("rat"));
    EXPECT_EQ(block.MaxHealth.Value(), 40);
    // Uncapped: a boss's dodge chance would stop at 0.8.
    EXPECT_EQ(block.DodgeChance.Value(), 0.95f);
    EXPECT_EQ(block.Accuracy.Value(), 5);
    EXPECT_FALSE(block.HasChanged(General_MaxHealth, 1));
}

TEST_F(Recipes, AnUpgradeDoublesBonusesAndHalvesDrawbacks) {
    // Normal health is 200, and 200 × 1.25 = 250. Upgraded, the bonus doubles to 0.5 and gives
    // 300.
    EXPECT_EQ(Build("t/mixed", false, true).MaxHealth.Value(), 250);

    const auto upgraded = Build("t/mixed", true, true);
    EXPECT_EQ(upgraded.MaxHealth.Value(), 300);
    // A drawback is halved, from -0.2 to -0.1.
    EXPECT_FLOAT_EQ(upgraded.MovementSpeedModifier, -0.1f);
    // FakeGame calls this stat better when lower, so -0.1 counts as a bonus and doubles.
    EXPECT_FLOAT_EQ(upgraded.ActionAbilityCooldown.Modifier(), -0.2f) << "less cooldown is a bonus";
}

TEST_F(Recipes, CapsComeBeforeTheStartCharacterAndTheBaseValues) {
    // The item's 1.2 is cut to the player's cap of 0.95.
    EXPECT_EQ(Build("t/huge", false, true).FrostResistance.Modifier(), 0.95f);

    const auto katoro = Build("t/huge", false, true, StartCharacterType::Katoro);
    // Katoro's 0.5 is added after the cap, 0.95 + 0.5 = 1.45; capped last, it would be lost.
    EXPECT_FLOAT_EQ(katoro.FrostResistance.Modifier(), 1.45f);
    EXPECT_TRUE(katoro.HasChanged(Resistance_FrostResistance, Clock::Frame()));

    const auto boss = Build("t/huge", false, false);
    // Bosses have a lower cap for the same 1.2.
    EXPECT_EQ(boss.FrostResistance.Modifier(), 0.9f);
    EXPECT_EQ(boss.DodgeChance.Value(), 0.8f);
    EXPECT_FLOAT_EQ(boss.CriticalChance, 1);
}

TEST_F(Recipes, ABossGrowsWithTheRunAndTheDifficulty) {
    _game.Run = {.Level = 3, .LevelCount = 6};
    const auto normal = Build("", false, false);
    // Health grows by the table's share for each level: 1000 × (1 + 3 × 0.5) = 2500. On Hard it is
    // 2000 × (1 + 3 × 1) = 8000.
    EXPECT_EQ(normal.MaxHealth.Value(), 2500);
    EXPECT_FLOAT_EQ(normal.PhysicalResistance.Modifier(), 0.25f);
    EXPECT_FLOAT_EQ(normal.CriticalChance, -0.15f);
    EXPECT_FLOAT_EQ(normal.ActionBuffPower.Modifier(), -0.375f);

    _engine.Settings.Difficulty.Change(DifficultyType::Hard);
    const auto hard = Build("", false, false);
    EXPECT_EQ(hard.MaxHealth.Value(), 8000);
    EXPECT_FLOAT_EQ(hard.PhysicalResistance.Modifier(), 0.35f);
    EXPECT_FLOAT_EQ(hard.CriticalChance, 0.1f);
}

// A perk level of 99 and a difficulty of 7 lie beyond the three-entry tables, so the last entry is
// used: 0.2 for damage, 100 for health.
TEST_F(Recipes, ValuesFromDamagedFilesStayWithinTheTables) {
    _game.Perks[ToIndex(PerkType::DamageBoost)] = 99;
    _game.Run = {.Level = 3, .LevelCount = 0};
    _engine.Settings.Difficulty.Change(static_cast<DifficultyType>(7));

    EXPECT_EQ(Build("", false, true).DamageFrost.Modifier(), 0.2f);
    EXPECT_EQ(Build("", false, true).MaxHealth.Value(), 100);
    // A run of 0 levels must not lead to a division by zero; the share of the run counts as none.
    EXPECT_EQ(Build("", false, false).PhysicalResistance.Modifier(), 0);
}

} // namespace
} // namespace halvorn
