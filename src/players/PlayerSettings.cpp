/*
 * States the rules that the player tuning must meet, in three steps. Describe binds the fields
 * with their own limits, Finish compares fields with one another and with constants, and Verify
 * checks them against items and other assets from the catalogue. Broken rules are reported to
 * AssetProblems rather than thrown here.
 */
#include "players/PlayerSettings.h"

#include "core/Constants.h"
#include "data/collectables/CollectableInstances.h"
#include "data/collectables/DefaultEquipmentConfiguration.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/assets/Fields.h"
#include "engine/scene/ObjectTemplate.h"

#include <numeric>

namespace halvorn {

void PlayerSettings::Describe(Fields& fields) {
    FIELD(PlayerTemplate).Required();
    FIELD(BossTemplate).Required();
    FIELD(ExperiencePerLevels).Required().Positive();
    FIELD(MaximumPerkLevels).Required().Min(1);
    FIELD(BaseItemLimit).Min(1);
    FIELD(ItemUnlockStep).Min(0);
    FIELD(ShopRerollCostsBase).Min(1);
    FIELD(ShopRerollCostsPower).Min(0);
    FIELD(UpgradeRerollCostsBase).Min(1);
    FIELD(UpgradeRerollCostsPower).Min(0);
    FIELD(ShopCollectableAmount).Min(1);
    FIELD(LootCollectableAmount).Min(1);
    FIELD(LootItemAmount).Min(0);
    FIELD(TreasureCollectableAmount).Min(1);
    FIELD(EventScrap).Min(0);
    FIELD(StartValues).Required();
    FIELD(HardcoreExperience);
}

void PlayerSettings::Finish(AssetProblems& problems) {
    using enum PerkType;
    // Both templates are dereferenced here, so they must be set by now, which the Required marks
    // in Describe ask for.
    problems.Require(PlayerTemplate->HasComponent("PlayerController") && PlayerTemplate->HasComponent("PlayerInput"),
                     "playerTemplate", "needs a PlayerController and a PlayerInput");
    problems.Require(BossTemplate->HasComponent("BossController"), "bossTemplate", "needs a BossController");

    // Perks with 3, 5 and 4 levels add up to 12, so at least 12 player levels are needed, or more
    // if the constant is higher.
    const int perkLevels = std::accumulate(MaximumPerkLevels.begin(), MaximumPerkLevels.end(), 0);
    problems.Require(std::ssize(ExperiencePerLevels) >=
                         std::max(perkLevels, Constants::MinimumPlayerLevelToShowDamageBoost),
                     "experiencePerLevels", "needs enough levels to buy every perk");

    const auto maximum = [this](PerkType perk) { return MaximumPerkLevels[ToIndex(perk)]; };
    const auto require = [&](bool holds, std::string_view why) { problems.Require(holds, "maximumPerkLevels", why); };
    require(maximum(UnlockBackpacks) == 1 && maximum(UnlockDrones) == 1, "backpacks and drones have one level");
    // With the default base of 8 and step of 2, three levels of the perk give 8 + 3 * 2 = 14
    // slots, which must fit the constant.
    require(BaseItemLimit + maximum(UnlockItemSpace) * ItemUnlockStep <= Constants::MaximumItemsPerPlayer,
            "gives more item space than a robot has");
    // SaveData::ResetPlayer passes the perk level on as the rarity, so the highest level must stay
    // below the number of rarities.
    require(std::max(maximum(StartWithRandomItem), maximum(StartWithRandomWeapon)) < RarityTypeCount,
            "a random start piece's level is a rarity");
    require(maximum(StartCharacters) == Constants::CharacterTypeCount - 1, "each level unlocks one start character");
    // The comparison is strict, so 3 levels need at least 4 modifiers.
    require(maximum(DamageBoost) < std::ssize(StartValues.DamageModifiers), "needs a damage modifier for each level");
}

void PlayerSettings::Verify(AssetProblems& problems) {
    for (const char* guid : {Constants::TrophyLegGUID, Constants::FreeRerollItemGUID})
        problems.Require(ItemInstance(guid).Initialize(), {}, fmt::format("no item has the id {}", guid));
    for (const auto* defaults : AssetCatalog::Instance()->All<DefaultEquipmentConfiguration>())
        problems.Require(MaximumPerkLevels[ToIndex(PerkType::IncreasedStartCash)] < std::ssize(defaults->StartScraps()),
                         "maximumPerkLevels", "needs a start scrap amount for each level");
}

} // namespace halvorn
