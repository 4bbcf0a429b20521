#pragma once

#include "core/utils/IntRange.h"
#include "data/enums/CharacterEnums.h"
#include "data/enums/EntityValueDataType.h"
#include "data/stats/TrackedValues.h"
#include "engine/assets/Asset.h"
#include "engine/math/Color.h"
#include "engine/math/Curve.h"

#include <array>
#include <map>

namespace halvorn {

class DefaultEquipmentConfiguration;

/// The chance of each rarity over the progress of the run. They are summed from the highest rarity downwards, and what
/// they leave is common.
using RarityCurves = std::array<Curve, RarityTypeCount>;

/// What decides the price of a module or an item.
struct PriceList {
    /// The base price by rarity.
    std::array<float, RarityTypeCount> RarityCostModifiers{};
    /// The price of one unit of each stat's base, and of its modifier or plain value.
    std::map<EntityValueDataType, ModBaseValue> ValueDataTypeCostsModifiers;
    /// The stats of which less is better.
    std::vector<EntityValueDataType> InvertCostsEntityValueDataType;
    /// For each point of damage per second.
    float WeaponCostsModifier = 2;
    float FreeRerollCosts = 500;

    /// These are factors.
    std::array<float, CharacterModuleTypeCount> ModuleTypeCostModifiers{};
    float ShieldCostModifier = 0.75f;
    float ItemCostModifier = 1;
    float EventCostModifier = 0.8f;
    float FreezeOrExplosionCostModifer = 1.5f;
    float RecyclingRate = 0.5f;

    bool IsLowerBetter(EntityValueDataType stat) const;
    void Describe(Fields& fields);
};

/// The tuning of the catalogue. Every curve runs over the progress of the run, from 0 to 1.
struct CatalogueSettings : Asset {
    DefaultEquipmentConfiguration* DefaultEquipment = nullptr;
    std::array<Color, RarityTypeCount> RarityColors{};
    std::vector<std::string> InvertHighlightColorValueNames{"FreezeDuration", "PoisonLength",
                                                            "ShieldRegenerationDelay"};

    RarityCurves ShopProbabilitiesByRarity;
    /// The items among a full offer, the upper end excluded.
    IntRange ItemShopRange{1, 4};
    /// What shops offer from the start.
    std::vector<CharacterModuleType> DefaultModules{CharacterModuleType::Head,  CharacterModuleType::LeftArm,
                                                    CharacterModuleType::Legs,  CharacterModuleType::RightArm,
                                                    CharacterModuleType::Torso, CharacterModuleType::Weapon};
    /// Event shops roll with both, event bosses with the luck.
    float EventLuckOffset = 0.2f;
    int EventLevelOffset = 3;

    RarityCurves BossProbabilitiesByRarity;
    Curve BossItemCount;
    Curve BossDualWeaponProbability;
    Curve BossBackpackProbability;
    Curve BossDroneProbability;
    /// That a boss with one weapon is left-handed.
    float BossLeftHandProbability = 0.12f;

    RarityCurves ChestLootProbabilitiesByRarity;
    /// By `RewardType`.
    std::array<Curve, 3> ChestRewardProbabilities;
    Curve ItemChoicesPerMap;
    /// Before the perk.
    int ItemsPerChoice = 2;
    /// The last choice of a level rolls with these.
    float SpecialLuckOffset = 0.2f;
    int SpecialLevelOffset = 4;

    PriceList Prices;

    void Describe(Fields& fields) override;
    /// Checks that every draw can succeed and every module can be built.
    void Verify(AssetProblems& problems) override;
};

} // namespace halvorn
