/*
 * Registers the types behind the offer and results screens with the content system, each under a
 * fixed name. It covers the cards, the statistics blocks, the scrap and experience panels and the
 * two controllers that put them to use.
 */
#include "menus/offers/OffersContent.h"

#include "engine/assets/ContentTypes.h"
#include "menus/UIColors.h"
#include "menus/cards/ModifierEntry.h"
#include "menus/cards/ScrapEntries.h"
#include "menus/cards/ShopLootTreasureEntryController.h"
#include "menus/offers/ItemSelectionController.h"
#include "menus/offers/ShopLootTreasureController.h"
#include "menus/stats/Counters.h"

namespace halvorn {

// The names are strings of their own, so renaming a class does not change the name it is
// registered under. A new component for these screens needs a line here if content is to refer to
// it by name. UIColorSettings is added as an asset, the others as components.
void RegisterOffersContent(ContentTypes& types) {
    types.AddAsset<UIColorSettings>("UIColorSettings");
    types.AddComponent<EquipmentEntryButtonController>("EquipmentEntryButtonController");
    types.AddComponent<EquipmentEntryController>("EquipmentEntryController");
    types.AddComponent<ItemSelectionController>("ItemSelectionController");
    types.AddComponent<LootCashEntryController>("LootCashEntryController");
    types.AddComponent<ModifierEntry>("ModifierEntry");
    types.AddComponent<PlayerStats>("PlayerStats");
    types.AddComponent<PlayerStatsEntry>("PlayerStatsEntry");
    types.AddComponent<RunResults>("RunResults");
    types.AddComponent<ScrapPanel>("ScrapPanel");
    types.AddComponent<ShopLootTreasureController>("ShopLootTreasureController");
    types.AddComponent<ShopLootTreasureEntryButtonController>("ShopLootTreasureEntryButtonController");
    types.AddComponent<ShopLootTreasureEntryController>("ShopLootTreasureEntryController");
    types.AddComponent<ShopRerollEntryController>("ShopRerollEntryController");
    types.AddComponent<WeaponStats>("WeaponStats");
    types.AddComponent<WeaponTypeStatsEntry>("WeaponTypeStatsEntry");
    types.AddComponent<XPPanel>("XPPanel");
}

} // namespace halvorn
