/*
 * Plays the menu through its widgets, by mouse, keyboard and gamepad, and checks both what is
 * shown and what reaches the save. Tests enter the hub, give the player experience or nodes where
 * needed, click parts by their path and let the panels settle. Several restart the game to see
 * what was really stored. One helper walks the gamepad navigation to find widgets that can't be
 * reached, and a second fixture starts the game with developer options.
 */
#include "characters/CharacterModulesManager.h"
#include "core/settings/SettingsManager.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Platform.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/text/Localization.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UIText.h"
#include "menus/HubFixture.h"
#include "menus/offers/ShopLootTreasureController.h"
#include "menus/perks/PerkEntryController.h"
#include "players/PlayerSettings.h"

#include <numeric>
#include <set>

namespace halvorn {
namespace {

class HubPanels : public HubFixture {
protected:
    static void ReachPlayerLevel(int level) {
        // The table holds the cost of each single step, so level 2 needs the first two entries
        // together. The sum is added to what the player already has, and so hits the level only
        // from zero experience.
        const auto& steps = PlayerManager::Instance()->Settings().ExperiencePerLevels;
        PlayerManager::Instance()->AddExperience(std::accumulate(steps.begin(), steps.begin() + level, 0));
    }

    // The perks panel must already be open, as a click lands on whatever is at that place on the
    // screen.
    void Buy(PerkType perk) { Click(fmt::format("PerksPanel/{}/Upgrade", EnumName(perk))); }
};

TEST_F(HubPanels, TheDifficultyIsAskedForOnce) {
    // Has to be set before entering, since the panel opens while the menu starts up.
    Game.IsFirstStart = true;
    Enter();
    ASSERT_TRUE(IsOpen("FirstStartPanel"));
    Click("FirstStartPanel/Hard");
    Click("FirstStartPanel/Close");
    EXPECT_EQ(SettingsManager::Difficulty().Value(), DifficultyType::Hard);
    Restart();
    EXPECT_FALSE(IsOpen("FirstStartPanel"));
    EXPECT_EQ(SettingsManager::Difficulty().Value(), DifficultyType::Hard);
}

TEST_F(HubPanels, OnePressOpensOrClosesOnePanelWithAndWithoutTouchControls) {
    Enter();
    for (const bool useTouch : {false, true}) {
        SettingsManager::UseTouchUI().Change(useTouch);
        // Each pass begins and ends with no open panel, so this press opens the menu. The later
        // ones close the credits and then the menu, one panel for each press.
        Tap(Game.Keyboard(), Control::Escape);
        ASSERT_TRUE(IsOpen("HubMenu"));
        EXPECT_FALSE(Part("Community").IsActive());
        Click("OpenCredits");
        EXPECT_TRUE(IsOpen("CreditsPanel"));
        Tap(Game.Keyboard(), Control::Escape);
        EXPECT_EQ(AbstractPanelController::OpenCount(), 1);
        Tap(Game.Keyboard(), Control::Escape);
        EXPECT_EQ(AbstractPanelController::OpenCount(), 0);
    }
}

TEST_F(HubPanels, ErasingAsksFirstAndThenEndsTheGame) {
    Enter();
    ReachPlayerLevel(2);
    for (const char* button : {"MenuButton", "OpenErase"})
        Click(button);
    // Opening the question must not erase anything yet; the experience is still there until the
    // second button is pressed.
    EXPECT_GT(Save().Experience, 0);
    Click("ErasePanel/Erase");
    EXPECT_TRUE(Platform::Instance()->IsQuitRequested());
    Restart();
    EXPECT_EQ(Save().Experience, 0);
}

TEST_F(HubPanels, PerksCostAPointAndChangeTheRunAtHand) {
    Enter();
    ReachPlayerLevel(4);
    PlayerData& player = Save().FirstPlayer();
    // A known item in the first place shows whether the perk for a random item overwrites it. The
    // new item has to go to the second place instead.
    player.Items()[0] = ItemInstance(Constants::TrophyLegGUID, true);
    const int scrap = Save().Scrap;
    Click("PerksButton");
    EXPECT_TRUE(Part("PerkTutorial").IsActive());
    EXPECT_FALSE(Part("DamageBoost").IsActive());
    // One child of each list is not a level mark, so it is taken off before the count is compared
    // with the maximum.
    for (const PerkType perk : EnumValues<PerkType>())
        EXPECT_EQ(Part(fmt::format("{}/Levels", EnumName(perk))).Children().size() - 1,
                  PlayerManager::Instance()->Settings().MaximumPerkLevels[ToIndex(perk)]);

    Buy(PerkType::IncreasedStartCash);
    EXPECT_EQ(Save().Scrap, scrap + CharacterModulesManager::Instance()->StartScraps()[0]);
    Buy(PerkType::StartWithRandomItem);
    EXPECT_EQ(player.Items()[0].GUID(), Constants::TrophyLegGUID);
    EXPECT_NE(player.Items()[1].Configuration(), nullptr);
    Buy(PerkType::UnlockDrones);
    EXPECT_FALSE(Part("UnlockDrones/Upgrade").IsActive());
    Click("PerksPanel/Close");

    // Leaving the start ends the time in which start perks change the current run. The weapon perk
    // bought afterwards still costs its point, but the weapon in hand stays.
    Win(0);
    const std::string weapon = player.Equipment(EquipmentType::RightWeapon).GUID();
    Click("PerksButton");
    EXPECT_FALSE(Part("PerkTutorial").IsActive());
    Buy(PerkType::StartWithRandomWeapon);
    EXPECT_EQ(player.Equipment(EquipmentType::RightWeapon).GUID(), weapon);
    // Level 4 gives 4 points and all are spent by now, so this fifth purchase must do nothing: the
    // count stays at 4 and the points at 0.
    Buy(PerkType::UnlockBackpacks);
    EXPECT_EQ(PlayerManager::Instance()->GetActivePerkCount(), 4);
    EXPECT_EQ(Part<UIText>("PerksPanel/Points").Text(), "0");
}

TEST_F(HubPanels, EachActivePlayerChoosesACharacterForTheirOwnSlot) {
    Enter();
    EXPECT_FALSE(Part("CharactersButton").IsActive());
    ReachPlayerLevel(2);
    Click("PerksButton");
    // Bought twice to unlock enough characters for two players, while one more stays locked for
    // the check below.
    Buy(PerkType::StartCharacters);
    Buy(PerkType::StartCharacters);
    Click("PerksPanel/Close");

    // Slots 0 and 2 take part.
    const VirtualGamepad second(*InputSystem::Instance());
    const VirtualGamepad third(*InputSystem::Instance());
    Game.Step(2);
    // The second pad presses twice, joining and leaving again, which opens a gap between the
    // players who remain.
    for (const VirtualGamepad& pad : {second, third, second})
        Tap(pad, Control::Select);
    ASSERT_NE(PlayerManager::Instance()->FindActivePlayer(2), nullptr);
    ASSERT_EQ(Save().ActivePlayers.size(), 2u);
    // Noted beforehand to prove that the second choice goes to slot 2 and not to the empty slot in
    // between.
    const StartCharacterType absent = Save().PlayerDatas[1].StartCharacterType;

    Click("CharactersButton");
    EXPECT_TRUE(Part("CharactersPanel/Ilsebet/Locked").IsActive());
    Click("CharactersPanel/Katoro/Choose");
    EXPECT_EQ(Part<UIText>("CharactersPanel/TurnNumber").Text(), "2");
    Click("CharactersPanel/Wrenna/Choose");
    EXPECT_FALSE(IsOpen("CharactersPanel"));
    EXPECT_EQ(Save().PlayerDatas[0].StartCharacterType, StartCharacterType::Katoro);
    EXPECT_EQ(Save().PlayerDatas[1].StartCharacterType, absent);
    EXPECT_EQ(Save().PlayerDatas[2].StartCharacterType, StartCharacterType::Wrenna);

    Click("CharactersButton");
    Tap(Game.Keyboard(), Control::Escape);
    EXPECT_TRUE(IsOpen("CharactersPanel")) << "one press skips one player";
    Tap(Game.Keyboard(), Control::Escape);
    // Starting a node ends the choice of characters, so the button disappears.
    Click(NodePath(0));
    EXPECT_FALSE(Part("CharactersButton").IsActive());
}

TEST_F(HubPanels, AHighscoreOpensItsResultsAndCompletesNothing) {
    Enter();
    EXPECT_FALSE(Part("Highscores").IsActive());
    // The lower score comes first, so the better one has to move to the top to be shown as 120.
    for (const int points : {80, 120}) {
        Save().FirstPlayer().Points = points;
        Save().UpdateHighscore();
    }
    PlayerManager::Instance()->Save();
    Restart();
    ASSERT_EQ(Part("Highscores/Entries").Children().size(), 2u);
    EXPECT_EQ(Part<UIText>("Highscores/Points").Text(), "120");

    Click("Highscores/Points");
    ASSERT_TRUE(ShopLootTreasureController::Instance()->IsVisible());
    // While the results are open, the save points to the players of that old run. Closing must
    // clear this again and leave the current run at level 0, as if nothing had been finished.
    EXPECT_EQ(Save().PreviousPlayerDatas()->front().Points, 120);
    Click(Part("NewGame").IsActive() ? "NewGame" : "CloseOffers");
    EXPECT_EQ(AbstractPanelController::OpenCount(), 0);
    EXPECT_EQ(Save().PreviousPlayerDatas(), nullptr);
    EXPECT_EQ(Save().Level, 0);
}

TEST_F(HubPanels, AnAmountIsGroupedAsItsLanguageWritesIt) {
    Enter();
    // Adds just what is missing, so the sum is 19216 whatever the run started with.
    PlayerManager::Instance()->AddScrap(19'216 - PlayerManager::Instance()->Scrap());
    for (const auto& [language, amount] : {std::pair{0, "19,216"}, std::pair{1, "19.216"}}) {
        Localization::Instance()->SelectLocale(language);
        // Adding nothing keeps the sum but has the header write it again, now in the chosen
        // language.
        PlayerManager::Instance()->AddScrap(0);
        Game.Step(2);
        EXPECT_EQ(Part<UIText>("Header/Scrap/Value").Text(), amount) << language;
    }
}

/// The names of the widgets below `screen` that no sequence of moves leads to from the focus.
std::vector<std::string> OutOfReach(SceneObject& screen) {
    const UIEventSystem& events = *UIEventSystem::Instance();
    // The search starts at the focus, so a widget must be selected before this is called.
    std::vector<const UISelectable*> frontier{events.Selected()->GetComponent<UISelectable>()};
    std::set reached{frontier.front()};
    while (!frontier.empty()) {
        const UISelectable& from = *frontier.back();
        frontier.pop_back();
        // Follows all four directions from each widget. The insert succeeds only for a widget not
        // met before, so each is visited once and the loop ends even though the moves lead in
        // circles.
        for (const auto direction : {MoveDirection::Left, MoveDirection::Up, MoveDirection::Right, MoveDirection::Down})
            if (const UISelectable* next = events.FindNeighbour(from, direction); next && reached.insert(next).second)
                frontier.push_back(next);
    }
    std::vector<std::string> missed;
    // Only widgets that a player could use now count as missed; hidden, disabled or deliberately
    // skipped ones don't.
    for (const UISelectable* widget : screen.GetComponentsInChildren<UISelectable>())
        if (widget->IsActiveAndEnabled() && widget->IsInteractable() && widget->IsNavigable() &&
            !reached.contains(widget))
            missed.push_back(widget->Owner().Name());
    return missed;
}

TEST_F(HubPanels, AGamepadReachesEveryWidget) {
    const std::vector<std::string> none;
    Enter();
    // The level, the score and the perk make the optional parts of the hub appear, and the restart
    // builds the menu with them. Otherwise their widgets would go unchecked.
    ReachPlayerLevel(Constants::MinimumPlayerLevelToShowDamageBoost);
    Save().FirstPlayer().Points = 1;
    Save().UpdateHighscore();
    PlayerManager::Instance()->ActivatePerk(PerkType::StartCharacters);
    Restart();
    const VirtualGamepad pad(*InputSystem::Instance());
    Game.Step();
    Tap(pad, Control::LeftShoulder);
    EXPECT_EQ(OutOfReach(Part("Hub")), none);

    const auto visit = [&](std::string_view button, std::string_view panel) {
        Part<UISelectable>(button).Select();
        Tap(pad, Control::ButtonSouth);
        ASSERT_TRUE(IsOpen(panel));
        // As the focus would on its way down; only then do the buttons below a list lie below its last row.
        for (UIScrollView* list : Part(panel).GetComponentsInChildren<UIScrollView>())
            list->SetOffset(list->MaxOffset());
        Game.Step();
        EXPECT_EQ(OutOfReach(Part(panel)), none) << button;
    };
    for (const std::string name : {"Perks", "Characters"}) {
        visit(name + "Button", name + "Panel");
        // Closing a panel has to give the focus back to the button that opened it, or the gamepad
        // would be left without a starting point.
        Tap(pad, Control::ButtonEast);
        EXPECT_TRUE(HasFocus(name + "Button"));
    }
    visit("MenuButton", "HubMenu");
    visit("OpenSettings", "SettingsPanel");
    // The settings stay open here, and each tab brings its own widgets, so the whole panel is
    // searched again for each of them.
    for (const SceneObject* tab : Part("Tabs").Children())
        visit("Tabs/" + tab->Name(), "SettingsPanel");
    Tap(pad, Control::ButtonEast);
    EXPECT_TRUE(HasFocus("OpenSettings"));
    Tap(pad, Control::ButtonEast);

    FaceNode(MapNodeType::Normal);
    Tap(pad, Control::ButtonSouth);
    EXPECT_EQ(OutOfReach(Part("Hub")), none) << "with figures on the stage";
}

class DeveloperHub : public HubFixture {
protected:
    DeveloperHub() : HubFixture({.Developer = true}) {}
};

TEST_F(DeveloperHub, ADebugButtonShowsTheInputTestOverlayThroughScenesAndHidesIt) {
    Enter();
    Click("DebugButtons/InputTest");
    Click("TestButton");
    EXPECT_EQ(Part<UIText>("ClickCounter").Text(), "1");

    // Loading a scene normally replaces its objects, so the overlay must live outside the scene to
    // be found afterwards.
    World::Instance()->LoadScene("Menu");
    Settle();
    ASSERT_NO_THROW(Part("TestButton")) << "kept across scenes";
    Click("DebugButtons/InputTest");
    // Looking up a part throws when no root holds it, which serves here as the proof that the
    // overlay is gone.
    EXPECT_THROW(Part("TestButton"), std::runtime_error);
}

TEST_F(DeveloperHub, TheMouseStandsInForAFingerOnlyInALevel) {
    Enter();
    EXPECT_TRUE(Part("DebugButtons/InputTest").IsActiveInHierarchy());
    EXPECT_FALSE(Part("TouchTest").IsActiveInHierarchy());

    // The fight has to be selected before the game is entered, since the switches are checked
    // inside a level.
    TestApplication::SelectFirstFight();
    ASSERT_TRUE(Game.EnterGame());
    Game.Step(2);
    ASSERT_TRUE(Part("TouchTest").IsActiveInHierarchy());
    Click("TouchTestOn");
    EXPECT_TRUE(InputSystem::Instance()->MouseSimulatesTouch());
    // The mouse is now a finger, which presses the other switch all the same.
    Click("TouchTestOff");
    EXPECT_FALSE(InputSystem::Instance()->MouseSimulatesTouch());
}

} // namespace
} // namespace halvorn
