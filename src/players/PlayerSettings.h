#pragma once

#include "data/stats/CharacterStartValues.h"
#include "engine/assets/Asset.h"

namespace halvorn {

class ObjectTemplate;

/// The player manager's tuning: the robots' templates, progression and the size and price of offers.
struct PlayerSettings : Asset {
    const ObjectTemplate* PlayerTemplate = nullptr;
    const ObjectTemplate* BossTemplate = nullptr;

    /// The experience that each player level takes.
    std::vector<int> ExperiencePerLevels;
    /// Indexed by PerkType.
    std::array<int, PerkTypeCount> MaximumPerkLevels{};
    int BaseItemLimit = 8;
    /// Item slots for each level of the item-space perk.
    int ItemUnlockStep = 2;

    /// The n-th paid reroll costs base ^ (power * n + 1).
    int ShopRerollCostsBase = 10;
    float ShopRerollCostsPower = 0.5f;
    int UpgradeRerollCostsBase = 50;
    float UpgradeRerollCostsPower = 0.5f;

    int ShopCollectableAmount = 4;
    int LootCollectableAmount = 5;
    /// At most this many of the loot's offers are items.
    int LootItemAmount = 2;
    int TreasureCollectableAmount = 3;
    int EventScrap = 1000;

    CharacterStartValues StartValues;
    /// Added to the experience reward on Hard.
    ModBaseValue HardcoreExperience{0, 0.5f};

    void Describe(Fields& fields) override;
    void Finish(AssetProblems& problems) override;
    void Verify(AssetProblems& problems) override;
};

} // namespace halvorn
