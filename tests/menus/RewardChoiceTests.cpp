/*
 * Opens the chest's reward screen twice during a running fight and works it through its widgets:
 * the first visit takes scrap, the second takes an item with every slot full. Both visits use the
 * same controller instance and the same list of picks, so what the first leaves subscribed would
 * show up in the second.
 */
#include "characters/CharacterModulesManager.h"
#include "core/shell/UpdateManager.h"
#include "data/maps/MapConfiguration.h"
#include "levels/run/LevelManager.h"
#include "menus/OfferFixture.h"
#include "menus/offers/ItemSelectionController.h"

namespace halvorn {
namespace {

using RewardChoiceTest = OfferFixture;

TEST_F(RewardChoiceTest, AChestPausesTheFightForExactlyOneReward) {
    TestApplication::SelectFirstFight();
    ASSERT_TRUE(Game.EnterGame());
    ItemSelectionController& choice = *ItemSelectionController::Instance();
    SceneObject& screen = choice.Owner();
    Object chest;
    std::vector<int> picks;
    const auto open = [&] {
        ASSERT_TRUE(choice.Show(0, 0, false));
        choice.OnItemSelected.Subscribe(&chest, [&](int index, bool) { picks.push_back(index); });
    };

    // Presses that come too early are ignored, and taking scrap ends the chest's subscription.
    const int scrap = Players().Scrap();
    open();
    Widget<UIButton>(screen, "Take").Press();
    Widget<UIButton>(screen, "TakeScrap").Press();
    Game.Step(15);
    EXPECT_TRUE(UpdateManager::IsPaused());
    EXPECT_EQ(EntryNames(screen), "Offer Offer LockedChoice ScrapEntry");
    const std::vector<ItemConfiguration*>& rewards = LevelManager::CurrentMap()->RewardItems();
    // Half of what the two rewards bring together at three fifths of their price: prices of 100
    // and 50 give (60 + 30) / 2 = 45.
    const int worth = (3 * Price(ItemInstance(rewards[0])) / 5 + 3 * Price(ItemInstance(rewards[1])) / 5) / 2;
    Click(screen, "TakeScrap");
    EXPECT_EQ(Players().Scrap(), scrap + worth);
    EXPECT_FALSE(UpdateManager::IsPaused());

    // With no slot free, an item has to be recycled first.
    std::fill_n(Save().FirstPlayer().Items().begin(), Players().GetItemLimit(), Item("plate"));
    open();
    Game.Step(15);
    Click(screen, "Take");
    EXPECT_TRUE(choice.IsVisible());
    Click(screen, "Item0/Recycle");
    Game.Mouse().MoveTo(Vec2(0));
    Game.Step(2);
    Click(screen, "Take");
    EXPECT_FALSE(choice.IsVisible());
    // A single entry shows that neither the scrap nor the Take refused for want of a slot reported
    // an index.
    EXPECT_EQ(picks, std::vector{0});
}

} // namespace
} // namespace halvorn
