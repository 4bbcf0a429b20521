#pragma once

#include "data/enums/MapEnums.h"

namespace halvorn {

class ItemConfiguration;
class PlayerData;
class RandomGenerator;

/// Everything that decides what a chest gives.
struct ChestSituation {
    float PlayerHealth = 1;   ///< As a share of the maximum.
    float HealthTreshold = 0; ///< Below it, the chance of health rises from 0 to 1.
    float ItemProbability = 0;
    bool IsFirstChestEver = false;
    int ClosedChestAmount = 0; ///< In the level, not counting this one.
    int LootIndex = 0;         ///< The item choices that the level has given.
    int NumberOfRewardChoices = 0;

    RewardType ChooseReward(RandomGenerator& random) const;

    /// Which group of the map's reward items is offered. The last chest always offers the last group.
    int RewardGroup() const { return ClosedChestAmount > 0 ? LootIndex : NumberOfRewardChoices - 1; }
};

/// Gives a player an item in the middle of a level, with its actions, stats and drones. When there is no room, the
/// cheapest item makes way.
void EquipInLevel(PlayerData& player, ItemConfiguration& item, bool isUpgraded);

} // namespace halvorn
