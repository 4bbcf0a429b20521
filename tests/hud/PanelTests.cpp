/*
 * Plays the game through simulated keyboard, mouse, touch and gamepad use and checks what the HUD,
 * the pause menu and the results panel then show. A typical case enters a level, opens the pause
 * menu, acts on it, lets frames pass with Step or Wait, and only then reads the state, since an
 * action needs frames to take effect. Managers are reached through their singletons and settings
 * are changed globally, so the order of the steps within a case matters. The cases built on the
 * fixture share its running game; the hint and widget cases start their own, and the marker case
 * draws into a bare image without one.
 */
#include "HudFixture.h"

#include "control/CombatController.h"
#include "core/loading/LoadingManager.h"
#include "core/settings/SettingsManager.h"
#include "core/shell/UpdateManager.h"
#include "data/actions/ActionConfiguration.h"
#include "engine/behaviour/BehaviourTree.h"
#include "engine/graphics/Sprite.h"
#include "engine/input/PlayerInput.h"
#include "engine/navigation/PathAgent.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/text/Localization.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIGroup.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "horde/EntityManager.h"
#include "hud/HintsManager.h"
#include "hud/PauseMenuController.h"
#include "hud/PlayerJoinedController.h"
#include "hud/overlay/ModuleButtons.h"
#include "hud/pause/MiniMapController.h"
#include "hud/widgets/ScreenButtons.h"
#include "hud/widgets/ScreenFittings.h"
#include "levels/floor/MapGenerator.h"
#include "menus/offers/ShopLootTreasureController.h"
#include "players/BossController.h"
#include "players/PlayerController.h"
#include "players/PlayerManager.h"

namespace halvorn {
namespace {

TEST_F(HudTest, ThePauseFreezesEveryoneAndResumingFiresNoShot) {
    ASSERT_NO_FATAL_FAILURE(EnterLevel());
    JoinPlayer();
    BossController& boss = *PlayerManager::Instance()->FindBossRobot(0);
    // The tree is switched on explicitly, so that finding it off during the pause can only be the
    // pause's doing.
    boss.BehaviorTree()->SetEnabled(true);

    Game.Keyboard().Tap(Control::Escape);
    Game.Step();
    const float time = UpdateManager::Time();
    // Frames go on during this wait while the game's own clock must not move, hence the exact
    // comparison of the two times.
    Wait(0.5f);
    EXPECT_EQ(UpdateManager::Time(), time);
    EXPECT_FALSE(boss.BehaviorTree()->IsEnabled());
    EXPECT_FALSE(Robot(1).PlayerInput()->IsEnabled());

    Game.Mouse().Click(CentreOf("PauseMenu/Resume"));
    // The click on Resume is also a mouse press that the robot could take for a shot. Both hands
    // are checked in each of the ten frames, because a shot lasting a single frame would be missed
    // by one check at the end.
    for (int frame = 0; frame < 10; ++frame) {
        Game.Step();
        EXPECT_FALSE(Robot().CombatController()->IsShootingLeft() || Robot().CombatController()->IsShootingRight());
    }
    EXPECT_FALSE(UpdateManager::IsPaused());
    EXPECT_TRUE(boss.BehaviorTree()->IsEnabled());
    EXPECT_TRUE(Robot(0).PlayerInput()->IsEnabled() && Robot(1).PlayerInput()->IsEnabled());

    // Each press closes one panel, although several handlers hear it; and a fallen boss stays down.
    boss.Kill();
    Game.Keyboard().Tap(Control::Escape);
    Wait(0.3f);
    Game.Mouse().Click(CentreOf("PauseMenu/Settings"));
    Wait(0.3f);
    // Two panels are open here, the settings above the pause menu. The first Escape must leave one
    // open and the game paused, the second none and the game running. A key press handled twice
    // would give 0 already in the first round.
    for (const int stillOpen : {1, 0}) {
        Game.Keyboard().Tap(Control::Escape);
        Game.Step(5);
        EXPECT_EQ(AbstractPanelController::OpenCount(), stillOpen);
        EXPECT_EQ(UpdateManager::IsPaused(), stillOpen > 0);
    }
    EXPECT_FALSE(boss.BehaviorTree()->IsEnabled() || boss.PathAgent()->IsEnabled());
}

TEST_F(HudTest, ThePauseMenuMapsTheLevelAndExplainsEachIcon) {
    GiveItem("a");
    GiveItem("b");
    ASSERT_NO_FATAL_FAILURE(EnterLevel());
    const ActionConfiguration& dash = *FindButtonAction(PlayerManager::Instance()->FirstPlayer(), EquipmentType::Legs);
    // Both places are taken from the icons in the running level, before the menu opens. Hovering
    // over the same places later proves that the menu's explanations lie where the player saw the
    // icons.
    const Vec2 dashPlace = Find(dash.Icon())->Position;
    const Vec2 itemPlace = Find(TestAction("b").Icon())->Position;
    PauseMenuController::Instance()->Show();
    Wait(0.3f);

    const Image& map = Part("MiniMap").GetComponent<UIImage>()->GetSprite()->Pixels();
    // Dividing the world position by the generator's scale turns it into a map cell, and one map
    // pixel stands for one cell.
    const IVec2 cell(XZ(Robot().Position()) / MapGenerator::Instance()->Scale());
    EXPECT_EQ(map.Get(cell.x, cell.y + 1), Pixel::From(Colors::White));
    EXPECT_GT(map.Get(cell.x + 2, cell.y + 2).a, 0);
    const IVec2 farAway(XZ(MapGenerator::Instance()->EndPosition()) / MapGenerator::Instance()->Scale());
    // Alpha 0 means that nothing is drawn: the surroundings of the level's end must not show on
    // the map while the player is still at the start.
    EXPECT_EQ(map.Get(farAway.x + 3, farAway.y + 3).a, 0);

    // Joins the texts of all descriptions that are active together with their parents. Two
    // tooltips open at once would therefore give a text that matches neither icon, and a place
    // without an icon gives an empty one.
    const auto explanationAt = [&](Vec2 place) {
        Game.Mouse().MoveTo(place);
        Game.Step(3);
        std::string text;
        Part("Skills1").ForEachInSubtree([&](SceneObject& object) {
            if (object.Name() == "Description" && object.IsActiveInHierarchy())
                text += object.GetComponent<UIText>()->Text();
        });
        return text;
    };
    EXPECT_EQ(explanationAt(dashPlace), dash.Description().Get());
    EXPECT_EQ(explanationAt(itemPlace), TestAction("b").Description().Get());
    EXPECT_EQ(explanationAt({640, 20}), "");
}

TEST_F(HudTest, IconsTakeTheirNewSizeAtOnceInThePauseMenu) {
    SettingsManager::UIScaling().Change(1);
    ASSERT_NO_FATAL_FAILURE(EnterLevel());
    const Sprite* dash = FindButtonAction(PlayerManager::Instance()->FirstPlayer(), EquipmentType::Legs)->Icon();
    Game.Keyboard().Tap(Control::Escape);
    Wait(0.3f);
    // Held as a copy, as are the two later ones, so that each keeps its measurements while the
    // icon changes.
    const SeenPart small = *Find(dash);

    SettingsManager::UIScaling().Change(1.4f);
    Game.Step(2);
    const SeenPart paused = *Find(dash);
    // The tolerance is one percent of the small size: for a scale of 1 the result must lie between
    // 1.39 and 1.41.
    EXPECT_NEAR(paused.Scale.y, small.Scale.y * 1.4f, small.Scale.y * 0.01f);
    // The menu's twin of the icon, which explains it, lies over it.
    EXPECT_LT(Distance(CentreOf("Skills1/Legs"), paused.Position), 1);

    Game.Keyboard().Tap(Control::Escape);
    Game.Step(3);
    ASSERT_FALSE(UpdateManager::IsPaused());
    const SeenPart running = *Find(dash);
    // Leaving the menu must not move or resize the icon again, so the size taken during the pause
    // is already the final one.
    EXPECT_LT(Distance(running.Position, paused.Position), 0.5f);
    EXPECT_FLOAT_EQ(running.Scale.y, paused.Scale.y);
}

TEST_F(HudTest, AGamepadReachesTheIconsAndLeavesWithItsBackButton) {
    VirtualGamepad pad(*InputSystem::Instance());
    ASSERT_NO_FATAL_FAILURE(EnterLevel());
    // Holds the button for three frames and then lets six pass, so that each press is seen as
    // separate and its effect is in place before the next check.
    const auto press = [&](Control button) {
        pad.Press(button);
        Game.Step(3);
        pad.Release(button);
        Game.Step(6);
    };
    press(Control::Start);
    // The way up to the icon starts from the selected button, so the test stops here if the
    // selection is elsewhere.
    ASSERT_TRUE(Part("PauseMenu/Resume").GetComponent<UIButton>()->IsSelected());
    press(Control::DpadUp);
    EXPECT_TRUE(IsShowing("Skills1/Legs/Tooltip"));
    press(Control::ButtonEast);
    EXPECT_FALSE(UpdateManager::IsPaused());
}

TEST_F(HudTest, GivingUpShowsTheFinalScreenAndThePauseKeyThenDoesNothing) {
    ASSERT_NO_FATAL_FAILURE(EnterLevel());
    PauseMenuController::Instance()->Show();
    Wait(0.3f);
    Game.Mouse().Click(CentreOf("PauseMenu/GiveUp"));
    Wait(0.5f);
    // Half a second after giving up the screen is still to come. Escape is pressed in just this
    // gap, where it could otherwise open the pause menu over the ending run.
    EXPECT_FALSE(IsShowing("FinalScreens/GameOver"));
    Game.Keyboard().Tap(Control::Escape);
    Wait(0.9f);
    EXPECT_FALSE(UpdateManager::IsPaused());
    EXPECT_EQ(Part("FinalScreens/GameOver").GetComponent<UIGroup>()->Alpha(), 1);
    EXPECT_FALSE(IsShowing("FinalScreens/Victory"));
    EXPECT_TRUE(Game.StepUntil([] { return LoadingManager::InMainMenuScene() && LoadingManager::IsSettled(); }));
}

TEST_F(HudTest, AGivenUpRunShowsNoCauseOfDeathFromTheRunBefore) {
    const auto endRun = [&] {
        return Game.StepUntil([] { return LoadingManager::InMainMenuScene() && LoadingManager::IsSettled(); });
    };
    // Returns a pointer, because a lambda with a deduced return type would drop the reference and
    // try to copy the object. The instance is looked up on each call, so that both runs read the
    // current panel.
    const auto results = [] { return &ShopLootTreasureController::Instance()->Owner(); };
    const auto killedBy = [&] { return WidgetObject(*results(), "KilledBy").IsActiveInHierarchy(); };

    // The first run ends with the player destroyed by poison.
    ASSERT_NO_FATAL_FAILURE(EnterLevel());
    SettingsManager::IsInvulnerable().Change(false);
    EntityInstanceData& self = EntityManager::Instance()->Entities()[Robot().EntityIndex()];
    // The poison is written straight into the player's entity, and with the next poison time at 0
    // it is due without a wait.
    self._poisoned = 1e6f;
    self._nextPoisonTime = 0;
    ASSERT_TRUE(endRun());
    ASSERT_TRUE(Game.StepUntil([&] { return ShopLootTreasureController::Instance()->IsVisible(); }));
    Game.Step(15);
    EXPECT_TRUE(killedBy());
    EXPECT_EQ(Widget<UIText>(*results(), "Killer").Text(), Localization::Get("poison"));
    Game.Mouse().Click(WidgetObject(*results(), "NewGame").GetComponent<UIRect>()->WorldRect().Center());
    Game.Step(2);
    // The panel has to be closed here, or the second wait for it to be visible would be met by the
    // results of the first run.
    ASSERT_FALSE(ShopLootTreasureController::Instance()->IsVisible());

    // The next is given up while the player stands.
    SettingsManager::IsInvulnerable().Change(true);
    TestApplication::SelectFirstFight();
    ASSERT_NO_FATAL_FAILURE(EnterLevel());
    PauseMenuController::Instance()->Show();
    Wait(0.3f);
    Game.Mouse().Click(CentreOf("PauseMenu/GiveUp"));
    ASSERT_TRUE(endRun());
    ASSERT_TRUE(Game.StepUntil([&] { return ShopLootTreasureController::Instance()->IsVisible(); }));
    Game.Step(15);
    // The saved record and the panel are checked separately, since a cause left over from the
    // first run could survive in either.
    EXPECT_EQ(PlayerManager::SaveData().PreviousPlayerDatas()->front().KilledBy, "");
    EXPECT_FALSE(killedBy());
}

TEST_F(HudTest, WithTouchControlsTheFirstPlayerTakesControlTwoFramesAfterThePause) {
    SettingsManager::UseTouchUI().Change(true);
    ASSERT_NO_FATAL_FAILURE(EnterLevel());
    PauseMenuController::Instance()->Show();
    Wait(0.3f);
    EXPECT_FALSE(Robot().PlayerInput()->IsEnabled());
    PauseMenuController::Instance()->Hide(false);
    // The check comes before the step, so the first value is the state directly after Hide, the
    // second the one after one frame, and the third, after two frames, is the first with control.
    for (const bool isEnabled : {false, false, true}) {
        EXPECT_EQ(Robot().PlayerInput()->IsEnabled(), isEnabled);
        Game.Step();
    }
    Wait(0.5f);
    EXPECT_TRUE(Robot().PlayerInput()->IsEnabled());
}

TEST_F(HudTest, ABannerThatGoesMissingEndsTheAnnouncements) {
    ASSERT_NO_FATAL_FAILURE(EnterLevel());
    auto& banners = *Part("Banners").GetComponent<PlayerJoinedController>();
    VirtualGamepad pad = JoinPlayer();
    ASSERT_TRUE(IsShowing("Banners/Joined"));
    // The banner is destroyed while its announcement is still under way, so the failure strikes in
    // the middle of ShowJoined.
    Part("Banners/Joined").Destroy();
    Wait(2);
    EXPECT_TRUE(Game.Logged.Contains("NullReferenceException on ShowJoined in PlayerJoinedController!"));
    pad.Tap(Control::Select);
    Wait(0.3f);
    EXPECT_FALSE(IsShowing("Banners/Left")) << "no handler is left";

    // Switched on anew, it hears the next join and finds its banner gone at once.
    banners.SetEnabled(false);
    banners.SetEnabled(true);
    Wait(1);
    pad.Tap(Control::Select);
    Wait(0.5f);
    // This time the error is logged under the handler itself and not under ShowJoined, as the
    // banner is already missing when the join is heard.
    EXPECT_TRUE(Game.Logged.Contains("NullReferenceException on HandleOnPlayerActivated in PlayerJoinedController!"));
    pad.Tap(Control::Select);
    Wait(0.3f);
    EXPECT_FALSE(IsShowing("Banners/Left"));
}

TEST(MiniMap, AMarkerAtTheBorderStaysInsideTheImage) {
    Image image({3, 3});
    MiniMapController::DrawPlus(image, {0, 1}, Colors::White);
    MiniMapController::DrawCross(image, {-5, 9}, Colors::White);
    // Four white pixels of four bytes each. A plus made of a centre and four arms of one cell
    // loses only its left arm at {0, 1}, and the cross lies wholly outside.
    EXPECT_EQ(std::ranges::count(image.Bytes(), 255), 4 * 4);
    // Without a bounds check on x, the left arm at (-1, 1) would land at index 1 * 3 - 1 = 2 in a
    // row by row image, which is this pixel.
    EXPECT_EQ(image.Get(2, 0).a, 0);
}

TEST(Hints, TheLongestUnseenComesFirstAfterARestart) {
    TestApplication game;
    ASSERT_TRUE(game.FinishLoading());
    const HintSettings& settings = GetAsset<HintSettings>("scenes/hints");
    std::vector<std::string> texts;
    for (const LocalizedText& hint : settings.HintKeys)
        texts.push_back(hint.Get());
    // The texts and the count are copied out before the restart, so nothing after it depends on
    // the settings reference.
    const std::string leftOutOnTouch = settings.IgnoreOnTouch.front().Get();
    // Holds as long as each hint left out on touch occurs exactly once among the hint keys.
    const size_t touchCount = texts.size() - settings.IgnoreOnTouch.size();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(HintsManager::Instance()->GetNextHint(), texts[i]);
    // Hint 1 was shown a moment ago, but its stored time is replaced by one that cannot be read.
    // The expected order is then 1, the unseen ones from 3 on, and at the end 0 and 2, the latest
    // shown.
    Preferences::Instance()->SetString("hints." + settings.HintKeys[1].Key, "yesterday");
    SettingsManager::UseTouchUI().Change(true);

    game.Restart();
    ASSERT_TRUE(game.FinishLoading());
    std::vector<std::string> round;
    for (size_t i = 0; i < touchCount; ++i)
        round.push_back(HintsManager::Instance()->GetNextHint());
    EXPECT_EQ(round[0], texts[1]) << "an unreadable time is the oldest";
    EXPECT_EQ(round[1], texts[3]);
    EXPECT_EQ(round.back(), texts[2]);
    EXPECT_EQ(std::ranges::count(round, leftOutOnTouch), 0);
    // After touchCount calls each remaining hint has had its turn, and the round begins again with
    // the same one.
    EXPECT_EQ(HintsManager::Instance()->GetNextHint(), round[0]);
}

TEST(SmallWidgets, FitTheScreenTheLanguageAndOpenOnlyWebPages) {
    ApplicationOptions options;
    options.Engine.Machine.Size = {1500, 1000};
    // The layout is supplied as a file in memory and later requested by its path without the
    // extension.
    options.Engine.ExtraContent.push_back({"test/widgets.json", R"({"asset": "UILayout", "use": "canvas",
        "PanelFixer": {"transforms": ["Version"]}, "children": [
        {"name": "Version", "raw": "", "VersionText": true,
         "LocalizedFont": {"chanceFontStyle": true, "fontStyles": ["Normal", "Bold"]}},
        {"name": "Web", "use": "button", "OpenURL": {"url": "https://example.org/"}},
        {"name": "Mail", "use": "button", "OpenURL": {"url": "mailto:someone@example.org"}},
        {"name": "Nowhere", "use": "button", "OpenURL": {"url": ""}}]})"});
    TestApplication game(options);
    ASSERT_TRUE(game.FinishLoading());
    SceneObject& screen = GetAsset<ObjectTemplate>("test/widgets").Instantiate();
    game.Step();

    const UIText& version = Widget<UIText>(screen, "Version");
    EXPECT_TRUE(version.Text().starts_with("v.") && std::isdigit(version.Text()[2]));
    EXPECT_FLOAT_EQ(version.Owner().LocalScale().x, 0.9375f);
    Localization::Instance()->SelectLocale(1);
    // The font style is picked by the locale's index: locale 1 takes the second entry of the list,
    // Bold, and the live text follows without being built anew.
    EXPECT_EQ(version.GetFontStyle(), FontStyle::Bold);

    Widget<UIButton>(screen, "Web").Press();
    Widget<UIButton>(screen, "Mail").Press();
    // Comparing the whole list shows both that the mail link was not opened and that the web page
    // was opened only once.
    EXPECT_EQ(Platform::Instance()->OpenedUrls(), std::vector<std::string>{"https://example.org/"});
    EXPECT_FALSE(WidgetObject(screen, "Nowhere").IsActive());
}

} // namespace
} // namespace halvorn
