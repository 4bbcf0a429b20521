#pragma once

#include "engine/input/PlayerInput.h"
#include "menus/cards/ShopLootTreasureEntryController.h"
#include "menus/offers/ShopLootTreasureController.h"
#include "players/PlayerManager.h"
#include "support/TestApplication.h"

#include <gtest/gtest.h>

namespace halvorn {

/// The game in its menu, with a few pieces of known worth, and the means to put offers on the selected node.
class OfferFixture : public testing::Test {
protected:
    using Card = ShopLootTreasureEntryController;

    explicit OfferFixture(ApplicationOptions options = {});
    void SetUp() override;
    void TearDown() override;

    static ShopLootTreasureController& Panel() { return *ShopLootTreasureController::Instance(); }
    static PlayerManager& Players() { return *PlayerManager::Instance(); }
    static SaveData& Save() { return PlayerManager::SaveData(); }
    static ItemInstance Item(std::string_view name, bool isUpgraded = false);
    static CharacterModuleInstance Module(std::string_view name, bool isUpgraded = false);
    static int Price(const AbstractInstance& piece);
    static int Worth(const AbstractInstance& piece);
    static void SetScrap(int scrap) { Players().AddScrap(scrap - Players().Scrap()); }
    /// Brings in the player of a save slot, without a device.
    static void Join(int slot);

    /// Turns the selected node into one of this type, and opens these offers on it.
    void Open(MapNodeType type, std::vector<CharacterModuleInstance> modules, std::vector<ItemInstance> items = {});
    static SceneObject& Entry(int place) { return *Panel().EntryRoot().Children()[place]; }
    /// The names of the entries, as "Offer Empty RerollEntry".
    static std::string EntryNames(SceneObject& panel);
    static std::string TextOf(SceneObject& root, std::string_view path) { return Widget<UIText>(root, path).Text(); }
    static Vec2 CenterOf(SceneObject& root, std::string_view path);
    /// Moves the mouse onto a widget, and clicks.
    void Click(SceneObject& root, std::string_view path);

    TestApplication Game;
};

} // namespace halvorn
