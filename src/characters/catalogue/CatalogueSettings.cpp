/*
 * Binds the tuning of shops, bosses, chests and prices to named fields with limits, and checks it
 * against the catalogue. The Describe methods give each field its name and bounds, with the price
 * list nested in the settings. Verify then looks at the assets themselves: VerifyPools tests that
 * draws have something to fall back on, and the faults of single modules are added under each
 * module's name.
 */
#include "characters/catalogue/CatalogueSettings.h"

#include "characters/assembly/ModuleCheck.h"
#include "characters/catalogue/CollectablePools.h"
#include "data/FieldForms.h"
#include "data/collectables/DefaultEquipmentConfiguration.h"
#include "engine/assets/AssetCatalog.h"

#include <algorithm>

namespace halvorn {
namespace {

/// Draws fall back to lower rarities, so the low ones have to hold something of everything.
void VerifyPools(AssetProblems& problems) {
    const auto modules = AssetCatalog::Instance()->All<CharacterModuleConfiguration>();
    for (const EquipmentType slot : EnumValues<EquipmentType>()) {
        const CharacterModuleType type = ModuleTypeOf(slot);
        // CollectablePools searches downwards from the wanted rarity, so a Junk or Common module
        // is within reach of a draw for Common or higher. For the weapon slots a shield does not
        // count, because DrawWeaponNotShield drops shields and goes on among the common weapons.
        const auto isFallback = [&](const CharacterModuleConfiguration* module) {
            return module->IsInPools() && module->CharacterModuleType() == type &&
                   module->RarityType() <= RarityType::Common &&
                   (type != CharacterModuleType::Weapon || module->WeaponConfiguration());
        };
        problems.Require(std::ranges::any_of(modules, isFallback), "modules",
                         fmt::format("no Junk or Common module in the pools fits the slot {}", EnumName(slot)));
    }

    const auto items = AssetCatalog::Instance()->All<ItemConfiguration>();
    // A unique item leaves its pool when it is drawn, so only one that is not unique keeps the
    // lowest tier, where DrawItem ends its search, from running out.
    const auto isEndless = [](const ItemConfiguration* item) {
        return item->IsInPools() && item->RarityType() == RarityType::Junk && !item->IsUnique();
    };
    problems.Require(std::ranges::any_of(items, isEndless), "items", "no Junk item in the pools is not unique");
    // Items are recognised by comparing ids, as in IsDroneItem and PriceOf. An id that no item has
    // would go unnoticed there, since the comparison would just never match.
    for (const char* guid :
         {DroneItemGUIDs[0], DroneItemGUIDs[1], Constants::FreeRerollItemGUID, Constants::TrophyLegGUID})
        problems.Require(AssetCatalog::Instance()->FindByKey<ItemConfiguration>({ItemConfiguration::GuidField, guid}),
                         "items", fmt::format("none has the guid {}", guid));
}

} // namespace

bool PriceList::IsLowerBetter(EntityValueDataType stat) const {
    return std::ranges::count(InvertCostsEntityValueDataType, stat) > 0;
}

void PriceList::Describe(Fields& fields) {
    DescribeTable<RarityType>(fields, "rarityCostModifiers", RarityCostModifiers).Required();
    FIELD(ValueDataTypeCostsModifiers).Required();
    // ModifierPrice reads this map with `at`, which throws for a missing key, so each stat needs
    // an entry.
    for (const auto stat : EnumValues<EntityValueDataType>())
        if (!ValueDataTypeCostsModifiers.contains(stat))
            fields.Fail("valueDataTypeCostsModifiers", fmt::format("{} has no price", EnumName(stat)));
    FIELD(InvertCostsEntityValueDataType);
    FIELD(WeaponCostsModifier).Min(0);
    FIELD(FreeRerollCosts).Min(0);

    // KindFactor takes a module's factor from this table, and the array starts out as zeros.
    // Without the table, a module worth 200 would cost 200 * 0 = 0.
    DescribeTable<CharacterModuleType>(fields, "moduleTypeCostModifiers", ModuleTypeCostModifiers).Required();
    FIELD(ShieldCostModifier).Positive();
    FIELD(ItemCostModifier).Positive();
    FIELD(EventCostModifier).Positive();
    FIELD(FreezeOrExplosionCostModifer).Positive();
    FIELD(RecyclingRate).Range(0, 1);
}

// Required marks what has no usable initial value in the struct, such as the curves and the
// equipment pointer. Fields with a default there go without it and have at most a limit.
void CatalogueSettings::Describe(Fields& fields) {
    FIELD(DefaultEquipment).Required();
    DescribeTable<RarityType>(fields, "rarityColors", RarityColors).Required();
    FIELD(InvertHighlightColorValueNames);

    DescribeTable<RarityType>(fields, "shopProbabilitiesByRarity", ShopProbabilitiesByRarity).Required();
    FIELD(ItemShopRange).Min(0);
    FIELD(DefaultModules);
    FIELD(EventLuckOffset);
    FIELD(EventLevelOffset);

    DescribeTable<RarityType>(fields, "bossProbabilitiesByRarity", BossProbabilitiesByRarity).Required();
    FIELD(BossItemCount).Required();
    FIELD(BossDualWeaponProbability).Required();
    FIELD(BossBackpackProbability).Required();
    FIELD(BossDroneProbability).Required();
    FIELD(BossLeftHandProbability).Range(0, 1);

    DescribeTable<RarityType>(fields, "chestLootProbabilitiesByRarity", ChestLootProbabilitiesByRarity).Required();
    DescribeTable<RewardType>(fields, "chestRewardProbabilities", ChestRewardProbabilities).Required();
    FIELD(ItemChoicesPerMap).Required();
    FIELD(ItemsPerChoice).Min(1);
    FIELD(SpecialLuckOffset);
    FIELD(SpecialLevelOffset);

    FIELD(Prices).Required();
}

void CatalogueSettings::Verify(AssetProblems& problems) {
    VerifyPools(problems);
    // Covers all modules of the catalogue, whether they are in the pools or not.
    for (const auto* module : AssetCatalog::Instance()->All<CharacterModuleConfiguration>())
        for (const std::string& fault : FindModuleFaults(*module))
            problems.Add(module->AssetName(), fault);
}

} // namespace halvorn
