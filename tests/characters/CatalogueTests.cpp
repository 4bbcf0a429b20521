/*
 * Builds small JSON bundles in memory and checks what the modules manager draws from its pools,
 * puts on offer and charges for it. A test lists its assets through the text helpers and hands
 * them to a Catalogue, whose engine loads them as t.json, so the asset "gun" is found again as
 * "t/gun". The tests change the settings, the perks and the level count after the manager is built
 * and expect its next call to go by them. Draws use a pool up, so the order of calls within a test
 * matters.
 */
#include "characters/CharacterModulesManager.h"
#include "characters/catalogue/CatalogueSettings.h"
#include "characters/catalogue/CollectablePools.h"
#include "data/DataContent.h"
#include "data/stats/CharacterStartValues.h"
#include "engine/assets/ContentTypes.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <set>

namespace halvorn {
namespace {

using enum RarityType;
using Stat = EntityValueDataType;

// The extra fields are pasted in right behind the rarity, so a text that is not empty has to start
// with a comma. Doubled braces are how fmt writes a single one.
std::string Module(std::string_view name, std::string_view rarity, std::string_view fields = "") {
    return fmt::format(R"("{}": {{"asset": "CharacterModuleConfiguration", "isEnabled": true, "rarityType": "{}"{}}})",
                       name, rarity, fields);
}

// The path is relative to the bundle and leads to the weapon that Bundle puts into it.
std::string Gun(std::string_view name, std::string_view rarity) {
    return Module(name, rarity, R"(, "weapon": "./shot")");
}

std::string Item(std::string_view name, std::string_view rarity, std::string_view fields = "") {
    return fmt::format(R"("{}": {{"asset": "ItemConfiguration", "isEnabled": true, "rarityType": "{}"{}}})", name,
                       rarity, fields);
}

std::vector<ContentFile> Bundle(const std::vector<std::string>& assets) {
    // Leaves both objects open: the assets follow, each behind a comma, and the two braces at the
    // end close them. As "shot" comes first, an empty list still gives valid JSON.
    std::string text = R"({"assets": {"shot": {"asset": "WeaponConfiguration", "roundsPerMinuteBase": 60,
                                               "damagePhysicalBase": 10})";
    for (const std::string& asset : assets)
        text += ", " + asset;
    return {{"t.json", text + "}}"}};
}

/// A catalogue of the given assets, in a run of ten levels.
struct Catalogue : RunSource {
    explicit Catalogue(const std::vector<std::string>& assets = {}) : Engine(Bundle(assets), RegisterDataContent) {}

    const CharacterStartValues& StartValues() const override { return Tables; }
    RunProgress Progress() const override { return {.LevelCount = LevelCount}; }
    int GetPerkLevel(PerkType perk) const override { return Perks[ToIndex(perk)]; }
    // With an arrow a test reaches the manager, with a dot the settings and the run around it.
    CharacterModulesManager* operator->() { return &Manager; }

    // Members are built in this order: the content is loaded before the manager exists, and the
    // settings are there for the manager to take.
    TestEngine Engine;
    CatalogueSettings Settings;
    CharacterModulesManager Manager{Settings};
    CharacterStartValues Tables;
    // Levels are measured against this: level 5 of 10 reads a curve at 0.5.
    int LevelCount = 10;
    std::array<int, PerkTypeCount> Perks{};
};

// A draw that came back empty then shows up as a wrong name in the failure instead of a null being
// followed.
std::string_view NameOf(const Asset* asset) {
    return asset ? asset->ShortName() : "none";
}

TEST(Catalogue, RaritiesFollowTheRunAndTheLuck) {
    Catalogue catalogue;
    catalogue.Settings.ShopProbabilitiesByRarity[ToIndex(Legendary)] = {{0, 0}, {1, 0.2f}};
    catalogue.Settings.ShopProbabilitiesByRarity[ToIndex(Epic)] = {{0, 0.2f}};
    const auto share = [&](RarityType rarity, int level, float luck) {
        int count = 0;
        // With 4000 rolls the standard deviation of a share is at most about 0.008, so the
        // tolerance of 0.03 below leaves room for chance.
        for (int roll = 0; roll < 4000; ++roll)
            count += catalogue->GetRandomShopTargetRartityIndex(level, luck) == ToIndex(rarity);
        return count / 4000.0;
    };
    // Halfway through the run the Legendary curve gives 0.5 * 0.2 = 0.1. Epic stays at 0.2, and
    // Common gets what is left, 0.7.
    EXPECT_NEAR(share(Legendary, 5, 0), 0.1, 0.03);
    EXPECT_NEAR(share(Epic, 5, 0), 0.2, 0.03);
    EXPECT_NEAR(share(Common, 5, 0), 0.7, 0.03);
    EXPECT_EQ(share(Legendary, 0, 1), 1);
    // A run without levels has no progress to divide by; the curve is then read at its start,
    // where Legendary is 0.
    catalogue.LevelCount = 0;
    EXPECT_EQ(share(Legendary, 5, 0), 0);
}

TEST(Catalogue, ModulesFallToLowerRaritiesBeforeTheyRepeat) {
    Catalogue catalogue({Gun("junk", "Junk"), Gun("rare", "Rare"), Gun("epic", "Epic")});
    // The one rare gun goes first, then the draw falls to junk, and with both used up it starts
    // over. The epic gun lies above the rarity asked for and stays out.
    for (const char* expected : {"rare", "junk", "rare"})
        EXPECT_EQ(NameOf(catalogue->GetRandomWeapon(ToIndex(Rare))), expected);
    EXPECT_TRUE(catalogue.Engine.Logged.Errors.empty());

    // A rarity past the last one is logged and still gives the best piece, while a negative one
    // gives null.
    EXPECT_EQ(NameOf(catalogue->GetRandomWeapon(IntMax)), "epic");
    EXPECT_TRUE(catalogue.Engine.Logged.Contains("Outside of bounce for body parts of type Weapon"));
    EXPECT_EQ(catalogue->GetRandomWeapon(-1), nullptr);
    EXPECT_EQ(catalogue->GetRandomModuleByTypeAndRarity(CharacterModuleType::Drone, 1), nullptr);
    EXPECT_TRUE(catalogue.Engine.Logged.Contains("Total fail GetRandomModuleByTypeAndRarity!"));
}

TEST(Catalogue, ThePoolsHoldEveryPieceThatIsNotKeptOutWhateverTheShowcaseShows) {
    Catalogue catalogue(
        {Gun("shown", "Rare"),
         R"("unshown": {"asset": "CharacterModuleConfiguration", "rarityType": "Rare", "weapon": "./shot"})",
         Module("trophy", "Rare", R"(, "isInPools": false, "weapon": "./shot")"),
         Item("kept-out", "Rare", R"(, "isInPools": false)"),
         R"("plain": {"asset": "ItemConfiguration", "rarityType": "Rare"})"});
    std::set<std::string_view> weapons;
    std::set<std::string_view> items;
    // Two pieces come out before either repeats, so six draws are enough to see whatever the pool
    // holds.
    for (int draw = 0; draw < 6; ++draw) {
        weapons.insert(NameOf(catalogue->GetRandomWeapon(ToIndex(Rare))));
        items.insert(NameOf(catalogue->GetRandomItemByRarity(ToIndex(Rare))));
    }
    EXPECT_EQ(weapons, (std::set<std::string_view>{"shown", "unshown"}));
    EXPECT_EQ(items, std::set<std::string_view>{"plain"});
}

TEST(Catalogue, TheSearchForAWeaponEndsAmongShields) {
    Catalogue catalogue({Module("a", "Common"), Module("b", "Junk"), Gun("epic", "Epic")});
    // From Common downwards there are just modules without a weapon, and the gun is Epic, so the
    // search has to give up with null instead of drawing on.
    EXPECT_EQ(catalogue->GetRandomWeaponNotShield(ToIndex(Common)), nullptr);
}

TEST(Catalogue, UniqueItemsRunOutAndDroneItemsWaitForThePerk) {
    Catalogue catalogue({Item("bolt", "Junk"), Item("crown", "Legendary", R"(, "isUnique": true)"),
                         Item("wing", "Rare", fmt::format(R"(, "guid": "{}")", DroneItemGUIDs[1]))});
    // The crown is unique and goes once; after it the bolt repeats. The wing is Rare and would
    // come before the Junk bolt if it were not held back.
    for (const char* expected : {"crown", "bolt", "bolt"})
        EXPECT_EQ(NameOf(catalogue->GetRandomItemByRarity(99)), expected);
    catalogue.Perks[ToIndex(PerkType::UnlockDrones)] = 1;
    // The perk takes effect as the pools are filled, so they are filled again. No item is Epic,
    // and the draw falls to the Rare wing.
    catalogue->InitializePool(true);
    EXPECT_EQ(NameOf(catalogue->GetRandomItemByRarity(ToIndex(Epic))), "wing");
}

TEST(Catalogue, OffersAreFullWithoutRepeatsOrGaps) {
    Catalogue catalogue({Gun("a", "Common"), Gun("b", "Junk"), Gun("c", "Junk"), Gun("d", "Junk"),
                         Module("shield", "Common"), Module("spare", "Junk"), Item("bolt", "Junk")});
    catalogue.Settings.DefaultModules.clear();
    catalogue->IsTutorialRunning = [] { return true; };
    std::set<size_t> itemCounts;
    for (int shop = 0; shop < 50; ++shop) {
        catalogue->InitializePool(false);
        const CollectableOffer offer = catalogue->RollOffer(0, 6, 0, false, false, false, /*isFirstTime=*/true);
        EXPECT_EQ(NameOf(offer.Modules.at(0)), "a");
        // The set drops repeated modules, so the sum reaches 6 only if the modules differ. Items
        // are merely counted, since there is just the one bolt to repeat.
        EXPECT_EQ(std::set(offer.Modules.begin(), offer.Modules.end()).size() + offer.Items.size(), 6u);
        itemCounts.insert(offer.Items.size());
    }
    // Fifty shops are rolled so that each possible number of items turns up at least once.
    EXPECT_EQ(itemCounts, (std::set<size_t>{1, 2, 3}));
    EXPECT_TRUE(catalogue->RollOffer(0, 2, 0, false, false, false, false).Items.empty());

    // Thirty pieces are far more than the bundle has; the offer may come out short, but must not
    // be padded with nulls.
    const CollectableOffer thin = catalogue->RollOffer(0, 30, 0, /*includeBackpacks=*/true, true, false, false);
    EXPECT_EQ(std::ranges::count(thin.Modules, nullptr), 0);
}

TEST(Catalogue, ABossAlwaysHasAWeaponThatShootsAndAtMostTwelveItems) {
    Catalogue catalogue({Gun("gun", "Junk"), Module("shield", "Common"), Item("bolt", "Junk")});
    catalogue.Settings.BossDualWeaponProbability = {{0, 0.5f}};
    // Counts are cut, not rounded: 2.9 gives 2. At level 10 of 10 the curve reads 40, which is
    // held to 12.
    catalogue.Settings.BossItemCount = {{0, 2.9f}, {1, 40}};
    // About half of the bosses roll for two weapons; the gun must be there once either way,
    // neither missing nor doubled.
    for (int boss = 0; boss < 30; ++boss)
        EXPECT_EQ(std::ranges::count(catalogue->GetBossEquipment(0, false), "t/gun", &AbstractInstance::GUID), 1);
    EXPECT_EQ(std::ranges::count(catalogue->GetBossItems(0, false), "t/bolt", &AbstractInstance::GUID), 2);
    EXPECT_EQ(std::ranges::count(catalogue->GetBossItems(10, false), "t/bolt", &AbstractInstance::GUID), 12);
}

TEST(Catalogue, OnlyTheLastRewardChoiceIsLucky) {
    Catalogue catalogue({Item("bolt", "Common"), Item("crown", "Legendary")});
    catalogue.Settings.ItemChoicesPerMap = {{0, 3.5f}};
    catalogue.Settings.SpecialLuckOffset = 1;
    catalogue.Perks[ToIndex(PerkType::ExtraItemSelection)] = 1;
    const auto rewards = catalogue->GetMapChestRewardItems(0, 0);
    ASSERT_EQ(rewards.size(), 9u);
    // The nine rewards are three choices of three. The luck offset reaches the last choice,
    // indices 6 to 8.
    for (size_t i = 0; i < rewards.size(); ++i)
        EXPECT_EQ(NameOf(rewards[i]), i < 6 ? "bolt" : "crown");
}

TEST(Catalogue, Prices) {
    Catalogue catalogue(
        {Gun("gun", "Common"), Module("shield", "Common"),
         Module("drone", "Common",
                R"(, "simpleData": {"moduleType": "Drone", "droneWeapon": "./shot", "droneAmount": 3})"),
         Item("reroll", "Common", fmt::format(R"(, "guid": "{}")", Constants::FreeRerollItemGUID)),
         Item("mixed", "Common", R"(, "modifiers": [{"stat": "General_MaxHealth", "base": 8},
             {"stat": "Action_Item_Cooldown", "modifier": -0.25}, {"stat": "Loot_Luck", "value": -0.5}])")});
    PriceList& prices = catalogue.Settings.Prices;
    prices.RarityCostModifiers.fill(100);
    prices.ModuleTypeCostModifiers.fill(2);
    // For an inverted stat a lower value is the better one, so its reduction adds to the price.
    prices.InvertCostsEntityValueDataType = {Stat::Action_Item_Cooldown};
    for (const Stat stat : EnumValues<Stat>())
        prices.ValueDataTypeCostsModifiers[stat] = ModBaseValue(2, 40);

    // The mixed item starts at 100: health adds 8 * 2 = 16, the inverted cooldown 0.25 * 40 = 10,
    // and the lost luck takes off 0.5 * 40 = 20, which makes 106.
    for (const auto& [name, price] :
         {std::pair("gun", 240), {"shield", 75}, {"drone", 320}, {"reroll", 600}, {"mixed", 100 + 16 + 10 - 20}}) {
        const auto& piece = GetAsset<AbstractCollectableConfiguration>(fmt::format("t/{}", name));
        EXPECT_EQ(catalogue->GetCosts(piece, false), price) << name;
        // Whole numbers round down: for 106 the reduced price is 424 / 5 = 84, and for 75 the
        // recycle value is 37.
        EXPECT_EQ(catalogue->GetCosts(piece, true), price * 4 / 5) << name;
        EXPECT_EQ(catalogue->GetRecycleValue(piece), price / 2) << name;
    }
}

} // namespace
} // namespace halvorn
