/*
 * Drives the offer panel through shops, treasures, upgrades and run results, with mouse, touch and
 * gamepad. A test first writes equipment, items, scrap or points into the save, then opens the
 * panel, presses its widgets and compares both the screen and the save with what should follow.
 * Expected amounts are mostly worked out with Price and Worth, so they hold when the balance of
 * the game changes. The panel outlives a single opening, so a test that opens it twice hides it in
 * between.
 */
#include "core/settings/SettingsManager.h"
#include "core/utils/StringUtils.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/ui/UIEventSystem.h"
#include "levels/run/LevelManager.h"
#include "menus/OfferFixture.h"

namespace halvorn {
namespace {

using enum EquipmentType;
using StringUtils::ToCurrencyString;

class OfferTest : public OfferFixture {
protected:
    static SceneObject& Screen() { return Panel().Owner(); }
    static PlayerData& Build(int slot = 0) { return Save().PlayerDatas[slot]; }
    // Looks at the whole chain of parents, so a widget that is switched on inside a hidden one
    // does not count as shown.
    static bool IsShown(std::string_view path) { return WidgetObject(Screen(), path).IsActiveInHierarchy(); }
    static bool CanPress(SceneObject& root, std::string_view path) {
        return Widget<UIButton>(root, path).IsInteractable();
    }
    // Writes straight into the save and tells the panel nothing, so call it before Open. An empty
    // instance leaves that hand free.
    static void Arm(CharacterModuleInstance left, CharacterModuleInstance right) {
        Build().Equipment()[ToIndex(LeftWeapon)] = std::move(left);
        Build().Equipment()[ToIndex(RightWeapon)] = std::move(right);
    }
};

// A shop pads its row to four places and adds the reroll, so a charm, a gap and a charm give
// "Offer Empty Offer Empty RerollEntry". A treasure is not padded and ends with the scrap entry.
// An upgrade node offers scrap only when it has nothing else, and its reroll depends on
// HideRefresh.
TEST_F(OfferTest, EachKindOfNodeFillsItsRow) {
    const ItemInstance charm = Item("charm");
    const struct {
        MapNodeType Type;
        std::vector<ItemInstance> Items;
        bool HideRefresh;
        const char* Row;
    } cases[] = {
        {MapNodeType::Shop, {charm, {}, charm}, false, "Offer Empty Offer Empty RerollEntry"},
        {MapNodeType::Shop, {ItemInstance("gone"), charm}, false, "Empty Offer Empty Empty RerollEntry"},
        {MapNodeType::Treasure, {charm}, false, "Offer ScrapEntry"},
        {MapNodeType::Upgrade, {}, true, "ScrapEntry"},
        {MapNodeType::Upgrade, {charm, charm, charm, charm}, true, "Offer Offer Offer Offer"},
        {MapNodeType::Upgrade, {charm, charm, charm, charm}, false, "Offer Offer Offer Offer RerollEntry"},
    };
    for (const auto& [type, items, hideRefresh, row] : cases) {
        Save().HideRefresh = hideRefresh;
        Open(type, {}, items);
        EXPECT_EQ(EntryNames(Screen()), row);
        EXPECT_EQ(IsShown("Torso/Recycle"), type != MapNodeType::Upgrade);
        Panel().Hide(false);
    }
    // Just one of the six cases names an unknown item, hence one error. The exchange also empties
    // the list, which TearDown would otherwise reject.
    EXPECT_EQ(std::exchange(Game.Logged.Errors, {}).size(), 1u) << "the unknown item is reported";
}

TEST_F(OfferTest, TheReplacedWeaponHelpsToPayAndThePurchaseSurvivesARestart) {
    const CharacterModuleInstance gun = Module("gun"), cannon = Module("cannon");
    Arm(gun, cannon);
    // Enough to put the offered cannon in place of the right one, with 10 to spare. It is too
    // little for the left hand, where the gun given up in exchange is worth less.
    SetScrap(Price(cannon) - Worth(cannon) + 10);
    Open(MapNodeType::Shop, {cannon, gun});

    EXPECT_EQ(TextOf(Entry(0), "TakeLeft/Costs"), ToCurrencyString(Price(cannon) - Worth(gun)));
    EXPECT_EQ(TextOf(Entry(0), "TakeRight/Unreduced"), ToCurrencyString(Price(cannon)));
    EXPECT_FALSE(CanPress(Entry(0), "TakeLeft"));
    // The cannon given up is worth more than the gun costs, so the card shows a gain as a negative
    // price.
    EXPECT_EQ(TextOf(Entry(1), "TakeRight/Costs"), "-" + ToCurrencyString(Worth(cannon) - Price(gun)));

    // Has to be worked out before the click, which changes the scrap. The old gun is recycled as
    // the new one is paid for.
    const int scrap = Players().Scrap() + Worth(gun) - Price(gun);
    Click(Entry(1), "TakeLeft");
    EXPECT_EQ(Players().Scrap(), scrap);
    SetScrap(Price(cannon));
    Click(Entry(0), "TakeLeft");
    // The purchase took Price(cannon) - Worth(gun) out of exactly Price(cannon), which leaves
    // Worth(gun). Both hands now hold a cannon, so their figures must agree.
    EXPECT_EQ(Players().Scrap(), Worth(gun));
    EXPECT_EQ(TextOf(Screen(), "LeftWeaponStats/Dps"), TextOf(Screen(), "RightWeaponStats/Dps"));

    Game.Step(5);
    Game.Restart();
    ASSERT_TRUE(Game.FinishLoading());
    EXPECT_EQ(Build().Equipment(LeftWeapon).GUID(), cannon.GUID());
    EXPECT_EQ(Players().Scrap(), Worth(Module("gun")));
    // A bought offer keeps its place in the stored list as an empty instance; had it been removed,
    // the others would move up.
    EXPECT_TRUE(Save().SelectionsCharacterModules.at(0).IsZombieConfig());
}

TEST_F(OfferTest, WeaponOffersFollowTheHandsAndTheLastWeaponStays) {
    const CharacterModuleInstance gun = Module("gun"), cannon = Module("cannon");
    Arm({}, gun);
    SetScrap(100'000);
    Open(MapNodeType::Shop, {gun, cannon, gun});
    // With a hand free the card has the single button Take, which fills that hand. Once both are
    // full, the remaining cards ask for a side.
    Click(Entry(0), "Take");
    EXPECT_EQ(Build().Equipment(LeftWeapon).GUID(), gun.GUID());
    EXPECT_EQ(EntryNames(Screen()), "Empty Offer Offer Empty RerollEntry");

    Click(Entry(1), "TakeRight");
    EXPECT_EQ(TextOf(Entry(2), "TakeRight/Costs"), "-" + ToCurrencyString(Worth(cannon) - Price(gun)));

    // Away from a shop the offers are not made again: the card follows the hands by itself.
    Panel().Hide(false);
    Open(MapNodeType::Treasure, {gun});
    // The new name shows whether the row is rebuilt: a card made again would be called "Offer".
    Entry(0).SetName("Kept");
    Click(Screen(), "RightWeapon/Recycle");
    EXPECT_EQ(EntryNames(Screen()), "Kept ScrapEntry");
    EXPECT_TRUE(IsShown("Kept/Single"));

    Panel().Hide(false);
    Build().Equipment()[ToIndex(RightWeapon)] = cannon;
    Open(MapNodeType::Shop, {gun});
    Entry(0).SetName("Kept");
    const int scrap = Players().Scrap();
    Click(Screen(), "RightWeapon/Recycle");
    Click(Screen(), "LeftWeapon/Recycle");
    Click(Screen(), "EquipmentSlots/Torso/Recycle");
    // Only the cannon pays out. By the second click the gun is the last weapon and stays, and the
    // click on the torso brings nothing either.
    EXPECT_EQ(Players().Scrap(), scrap + Worth(cannon));
    EXPECT_FALSE(Build().Equipment(LeftWeapon).IsZombieConfig());
    EXPECT_FALSE(IsShown("RightWeaponStats/Figures"));
    // In a shop recycling makes the row anew, so "Kept" has turned back into "Offer".
    EXPECT_EQ(EntryNames(Screen()), "Offer Empty Empty Empty RerollEntry");
    EXPECT_TRUE(IsShown("Offer/Single"));
}

TEST_F(OfferTest, PlayersTakeLootInTurnIntoTheirOwnSlots) {
    Join(2);
    const int level = Save().Level;
    Open(MapNodeType::Treasure, {}, {Item("charm"), Item("plate")});
    EXPECT_EQ(TextOf(Screen(), "TurnNumber"), "1");
    Click(Entry(0), "Take");
    // The number counts turns and not save slots: the second player sits in slot 2 but is shown as
    // "2", not "3".
    EXPECT_EQ(TextOf(Screen(), "TurnNumber"), "2");
    // The taken place stays as "Empty", so the plate is still entry 1 for the next player.
    EXPECT_EQ(EntryNames(Screen()), "Empty Offer ScrapEntry");
    EXPECT_EQ(Save().Level, level);

    Click(Entry(1), "Take");
    EXPECT_TRUE(Build(0).Owns(Item("charm")));
    EXPECT_TRUE(Build(2).Owns(Item("plate")));
    EXPECT_FALSE(Panel().IsVisible());
    // The node is completed once, after the last player has chosen.
    EXPECT_EQ(Save().Level, level + 1);
}

TEST_F(OfferTest, AnUpgradeMarksAndRaisesTheFirstPlainCopy) {
    Build().Items() = {Item("plate"), Item("charm", true), Item("charm")};
    Open(MapNodeType::Upgrade, {Build().Equipment(Torso)}, {Item("charm")});
    // Modules come before items in the row, so the torso is entry 0 and the charm entry 1.
    Game.Mouse().MoveTo(CenterOf(Entry(1), "Take"));
    Game.Step(2);
    // Item1 is a charm too, but already upgraded, so the mark skips it and falls on the plain copy
    // in Item2.
    EXPECT_TRUE(IsShown("Item2/Peak"));
    EXPECT_FALSE(IsShown("Item1/Peak"));

    Click(Entry(1), "Take");
    EXPECT_TRUE(Build().Items()[2].IsUpgraded());
    EXPECT_EQ(Build().GetCurrentItemCount(), 3);
    // Asks for the mark's own state, since IsShown would also be false if just a parent were
    // hidden.
    EXPECT_FALSE(WidgetObject(Screen(), "Item2/Peak").IsActive());
}

TEST_F(OfferTest, RerollsCostMoreEachTimeAndScrapCanBeTakenInstead) {
    SetScrap(100'000);
    Save().RerollCount = 1;
    Open(MapNodeType::Shop, {});
    // Read before the click, because the reroll itself raises the price.
    const int price = Players().GetCurrentRerollCosts(false);
    Click(Screen(), "Reroll");
    EXPECT_EQ(Players().Scrap(), 100'000 - price);
    EXPECT_GT(std::stoi(TextOf(Screen(), "Reroll/Value")), price);
    EXPECT_EQ(Entry(0).Name(), "Offer");
    SetScrap(0);
    // No frame passes after the scrap is gone, so the button has to follow at once.
    EXPECT_FALSE(CanPress(Screen(), "Reroll"));

    Panel().Hide(false);
    Join(1);
    Save().SelectionAverageValue = 77;
    Open(MapNodeType::Treasure, {}, {Item("charm")});
    Click(Screen(), "TakeScrap");
    // With two players in the run the scrap is still paid once, 0 + 77, and ends the choice for
    // both.
    EXPECT_EQ(Players().Scrap(), 77);
    EXPECT_FALSE(Panel().IsVisible());
}

TEST_F(OfferTest, ASlotExplainsItselfOnlyWhileTheMouseIsOnIt) {
    Open(MapNodeType::Treasure, {}, {Item("charm")});
    const SceneObject& details = WidgetObject(Screen(), "Torso/Details");
    Game.Mouse().MoveTo(CenterOf(Screen(), "Torso"));
    Game.Step(2);
    ASSERT_TRUE(details.IsActive());
    // The slot's details cover the statistics.
    Game.Mouse().MoveTo(CenterOf(Screen(), "PlayerStats/Stat"));
    Game.Step(2);
    // The pointer now rests on a spot the details were covering. They must close all the same, so
    // they may not keep themselves open by lying under the mouse.
    EXPECT_FALSE(details.IsActive());
}

TEST_F(OfferTest, AFingerOpensASlotAndRecyclesToMakeRoom) {
    VirtualTouchscreen screen(*InputSystem::Instance());
    const auto tap = [&](Vec2 point) {
        screen.TapAt(point);
        Game.Step(4);
    };
    SettingsManager::UseTouchUI().Change(true);
    // Fills the slots up to the limit; Items must already hold at least that many elements.
    std::fill_n(Build().Items().begin(), Players().GetItemLimit(), Item("plate"));
    Open(MapNodeType::Treasure, {}, {Item("charm")});
    EXPECT_TRUE(IsShown("FullItemsWarning"));
    EXPECT_FALSE(CanPress(Entry(0), "Take"));

    SceneObject& details = WidgetObject(Screen(), "Item1/Details");
    tap(CenterOf(Screen(), "Item1"));
    EXPECT_TRUE(details.IsActive());
    // The first tap on the close button shuts just the details, and the panel behind them stays.
    // The slot therefore has to be tapped again before its recycle button can be reached.
    tap(CenterOf(Screen(), "CloseOffers"));
    EXPECT_FALSE(details.IsActive());
    ASSERT_TRUE(Panel().IsVisible());

    tap(CenterOf(Screen(), "Item1"));
    tap(CenterOf(details, "DetailsRecycle"));
    EXPECT_FALSE(IsShown("FullItemsWarning"));
    tap(CenterOf(Entry(0), "Take"));
    EXPECT_TRUE(Build().Owns(Item("charm")));
}

TEST_F(OfferTest, AGamepadReachesEveryButtonAndCannotCancelTheShop) {
    VirtualGamepad pad(*InputSystem::Instance());
    const auto press = [&](Control button) {
        pad.Press(button);
        Game.Step(2);
        pad.Release(button);
        Game.Step(2);
    };
    UIEventSystem& events = *UIEventSystem::Instance();
    Arm(Module("gun"), Module("gun"));
    Build().Items() = {Item("plate"), Item("plate"), Item("anchor"), Item("anchor"), Item("plate")};
    SetScrap(100'000);
    Open(MapNodeType::Shop, {Module("cannon")}, {Item("charm"), Item("plate")});
    press(Control::ButtonEast);
    ASSERT_TRUE(Panel().IsVisible());
    ASSERT_EQ(events.Selected(), &WidgetObject(Entry(0), "TakeRight"));

    std::vector<UISelectable*> reached{events.Selected()->GetComponent<UISelectable>()};
    // Searches outwards from the selected button in all four directions. The list grows during the
    // loop, so it is walked by index, and the count keeps a button from being added twice, which
    // makes the search end.
    for (std::size_t next = 0; next < reached.size(); ++next)
        for (const auto direction : {MoveDirection::Left, MoveDirection::Up, MoveDirection::Right, MoveDirection::Down})
            if (UISelectable* found = events.FindNeighbour(*reached[next], direction))
                if (std::ranges::count(reached, found) == 0)
                    reached.push_back(found);
    for (UIButton* button : Screen().GetComponentsInChildren<UIButton>())
        EXPECT_EQ(std::ranges::count(reached, button), button->IsActiveAndEnabled()) << button->Owner().Name();

    press(Control::ButtonSouth);
    EXPECT_EQ(Build().Equipment(RightWeapon).GUID(), Module("cannon").GUID());
    // The bought card is gone, so the focus has to move on to the next offer instead of being
    // lost.
    EXPECT_EQ(events.Selected(), &WidgetObject(Entry(1), "Take"));
}

TEST_F(OfferTest, ResultsGoThroughThePlayersAndKeepTheBestPoints) {
    Join(1);
    Join(2);
    Preferences::Instance()->SetInt("Highscore", 10'000);
    Build(0).Points = 12'000;
    Build(0).KilledBy = "3";
    Build(0).Items() = {Item("charm")};
    Build(1).Points = 11'000;
    Build(1).KilledBy = "?";
    // The third was still standing when the run was given up.
    Build(2).Points = 90;
    // The results are read from the archived run, so points, killers and items have to be set
    // before this.
    Save().ArchivePlayerDatas(false);
    Panel().ShowResults(false);
    Game.Step(15);
    EXPECT_TRUE(IsShown("HighScore") && IsShown("Flames") && IsShown("KilledBy") && !IsShown("NewGame"));
    EXPECT_EQ(TextOf(Screen(), "Killer"), "Boss of level 3");
    const int scrap = Players().Scrap();
    Click(Screen(), "Item0/Recycle");
    // Results are for looking only: recycling from them brings no scrap.
    EXPECT_EQ(Players().Scrap(), scrap);

    Click(Screen(), "NextPlayer");
    // 11,000 beats the old record of 10,000 but not the 12,000 of the first player, so it no
    // longer counts as a high score.
    EXPECT_TRUE(IsShown("LowScore") && !IsShown("HighScore"));
    // Points are a plain whole number, with no mark between the thousands.
    EXPECT_EQ(TextOf(Screen(), "Points") + TextOf(Screen(), "Killer"), "11000?");
    EXPECT_EQ(Preferences::Instance()->GetInt("Highscore"), 12'000);
    Click(Screen(), "NextPlayer");
    EXPECT_FALSE(IsShown("KilledBy"));
    Click(Screen(), "NewGame");
    EXPECT_FALSE(Panel().IsVisible());
    EXPECT_EQ(Save().PreviousPlayerDatas(), nullptr);
}

TEST_F(OfferTest, TheViewOfAStoredRunCompletesNoNode) {
    Join(1);
    // Selects a node that closing the panel could complete, without which the unchanged level at
    // the end would prove little.
    LevelManager::Instance()->Select(0);
    Save().ArchivePlayerDatas(false);
    const int level = Save().Level;
    // Set before ShowResults, so that the screen is built as a stored run. Closing the panel
    // clears it again.
    Panel().SetIsOldHighscoreScreen(true);
    Panel().ShowResults(true);
    Game.Step(15);
    EXPECT_FALSE(IsShown("NextPlayer") || IsShown("NewGame") || IsShown("Confetti") || IsShown("ScrapLeft"));
    Click(Screen(), "CloseOffers");
    EXPECT_FALSE(Panel().IsVisible() || Panel().IsOldHighscoreScreen());
    EXPECT_EQ(Save().Level, level);
}

} // namespace
} // namespace halvorn
