/*
 * Checks what the players gain between fights: the price of new offers, levels, items, upgrades,
 * loot and a place among the highscores. Apart from the price, which needs no application, each
 * test loads the whole game, prepares the save data or the player by hand, calls the code under
 * test and reads back the result.
 */
#include "engine/math/Scalar.h"
#include "players/Offers.h"
#include "players/PlayerManager.h"
#include "players/PlayerSettings.h"
#include "support/TestApplication.h"

#include <gtest/gtest.h>

namespace halvorn {
namespace {

struct Progress : testing::Test {
    TestApplication Game;

    void SetUp() override { ASSERT_TRUE(Game.FinishLoading()); }

    static PlayerManager& Players() { return *PlayerManager::Instance(); }
    static SaveData& Save() { return PlayerManager::SaveData(); }
};

// The expected prices fit base to the power 1 + 0.5 * paid, rounded down: 10^1.5 is 31.6 and gives
// 31. 50^5.5 is about 2.21 billion, just above IntMax, so it is capped. With nothing paid yet the
// price is 0.
TEST(RerollPrice, GrowsAndSaturates) {
    const std::array<int, 3> cases[] = {{10, 0, 0},    {10, 1, 31},     {10, 2, 100},
                                        {50, 2, 2500}, {50, 9, IntMax}, {50, 999, IntMax}};
    for (const auto& [base, paid, price] : cases)
        EXPECT_EQ(GetRerollPrice(base, 0.5f, paid), price) << paid;
}

TEST_F(Progress, ExperienceGivesLevels) {
    const auto& costs = Players().Settings().ExperiencePerLevels;
    // One short of two levels: the first cost buys one perk point, and costs[1] - 1 remains
    // towards the second.
    Players().AddExperience(costs[0] + costs[1] - 1);
    EXPECT_EQ(Players().GetAvailablePerkPointAmount(), 1);
    EXPECT_EQ(Players().GetCurrentlyRequiredExperience(), std::pair(costs[1] - 1, costs[1]));
    // On top of what is already there this exceeds an int, so the sum has to saturate and not
    // wrap.
    Players().AddExperience(IntMax);
    EXPECT_EQ(Players().GetCurrentPlayerLevel(), std::ssize(costs));
    EXPECT_EQ(Players().GetCurrentlyRequiredExperience(), std::pair(-1, -1));
}

TEST_F(Progress, ItemsStayPackedAndAnUnknownOneSellsForNothing) {
    PlayerData& player = Players().FirstPlayer();
    for (int slot = 0; slot < Constants::MaximumItemsPerPlayer; ++slot)
        EXPECT_EQ(player.Equip(ItemInstance(std::to_string(slot))), slot);
    EXPECT_EQ(player.Equip(ItemInstance("more")), -1);
    const int scrap = Players().Scrap();
    // Item "1" leaves its slot and "2" moves down into it, so 11 of the 12 remain without a gap.
    Players().Sell(0, 1);
    EXPECT_EQ(player.Items()[1].GUID(), "2");
    EXPECT_EQ(player.GetCurrentItemCount(), 11);
    EXPECT_EQ(Players().Scrap(), scrap);
}

TEST_F(Progress, OnlyTheRightHandsStartModuleCanBeUpgraded) {
    Players().CreateUpgradeList(0);
    ASSERT_EQ(Save().SelectionsCharacterModules.size(), 1u);
    EXPECT_EQ(Save().SelectionsCharacterModules[0].GUID(),
              Players().FirstPlayer().Equipment(EquipmentType::RightWeapon).GUID());
    EXPECT_TRUE(Players().HideRefresh());
}

TEST_F(Progress, LootIsWhatTheBossesWear) {
    // The loot is drawn from the current bosses, so they are set and initialized before the list
    // is made.
    Players().SetBosses(Save().LevelMapNodes.back().Nodes[0].BossDatas);
    Players().InitializeBosses();
    Players().CreateLootList();
    EXPECT_EQ(std::ssize(Save().SelectionsCharacterModules) + std::ssize(Save().SelectionsItems),
              Players().Settings().LootCollectableAmount);
    for (const CharacterModuleInstance& module : Save().SelectionsCharacterModules) {
        EXPECT_TRUE(std::ranges::any_of(Players().Bosses(), [&](const auto& boss) { return boss->Owns(module); }));
        EXPECT_NE(module.Configuration()->CharacterModuleType(), CharacterModuleType::Drone);
    }
}

TEST_F(Progress, AHighscoreIsRankedByTheWholeTeamsPoints) {
    const std::array table{100, 70, 60};
    for (size_t i = 0; i < table.size(); ++i)
        Save().HighScores[i].Points = table[i];
    Save().HighScores[1].StartCharacterType = StartCharacterType::Ilsebet;
    // The team has 30 + 50 = 80 points, which ranks between 100 and 70, yet the entry stores the
    // first player's own 30. The stored points therefore need not fall in order.
    Save().PlayerDatas[0].Points = 30;
    Save().PlayerDatas[0].StartCharacterType = StartCharacterType::Katoro;
    Save().PlayerDatas[1].Points = 50;
    Save().ActivePlayers.push_back(&Save().PlayerDatas[1]);
    Save().UpdateHighscore();
    std::vector<int> points;
    for (const PlayerData& entry : Save().HighScores) {
        points.push_back(entry.Points);
        // An entry records a run; it keeps no start character, neither the player's nor that of the run it replaced.
        EXPECT_EQ(entry.StartCharacterType, StartCharacterType::Pimsel);
    }
    EXPECT_EQ(points, (std::vector{100, 30, 70, 60, 0}));
}

} // namespace
} // namespace halvorn
