/*
 * Plays through a run and its levels in the whole game, without a real reward panel. The run
 * fixture loads the game and wins the start node; the level fixture goes on into the first fight
 * with an invulnerable player. Tests then move the robots by teleporting them before each frame,
 * and watch how chests, gate, turrets, revival, path markers and weather respond. The managers are
 * reached through their global instances, so the application has to be loaded before a test
 * touches them.
 */
#include <gtest/gtest.h>

#include "control/CombatController.h"
#include "control/MovementController.h"
#include "core/loading/LoadingManager.h"
#include "core/settings/SettingsManager.h"
#include "core/shell/UpdateManager.h"
#include "data/maps/MapConfiguration.h"
#include "data/maps/WeatherConfiguration.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/base/Clock.h"
#include "engine/graphics/Light.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "horde/EntityManager.h"
#include "levels/MarkerPathsController.h"
#include "levels/floor/MapGenerator.h"
#include "levels/props/ChestController.h"
#include "levels/props/DefenseTurret.h"
#include "levels/props/GateController.h"
#include "levels/props/PropsManager.h"
#include "levels/props/RewardChoice.h"
#include "levels/run/LevelManager.h"
#include "levels/weather/WeatherManager.h"
#include "players/PlayerController.h"
#include "players/PlayerManager.h"
#include "support/TestApplication.h"

namespace halvorn {
namespace {

constexpr int FramesPerSecond = 60;

/// Stands in for the reward panel, and leaves the picking to the test.
struct ScriptedChoice : RewardChoice {
    // Returning true tells the caller that the choice is up. Nothing is picked here; a test ends
    // the choice by raising one of the events itself.
    bool Show(int rewardIndex, int playerIndex, bool) override {
        ++TimesShown;
        RewardIndex = rewardIndex;
        PlayerIndex = playerIndex;
        return true;
    }

    int TimesShown = 0;
    // The value -1 stands for never shown, so that slot 0 can be told from no player.
    int RewardIndex = -1;
    int PlayerIndex = -1;
};

/// The game in its menu, on the first fight level of a new run.
class RunTest : public testing::Test {
protected:
    // Winning node 0 of the start level moves the run to level 1, where the tests begin. The
    // assertions come first because the level manager and the save exist only once loading is
    // done.
    void SetUp() override {
        ASSERT_TRUE(Game.FinishLoading());
        ASSERT_TRUE(PlayerManager::HasSaveData());
        Levels().Select(0);
        Levels().Victory();
    }

    static LevelManager& Levels() { return *LevelManager::Instance(); }
    static SaveData& Save() { return PlayerManager::SaveData(); }

    // Declared before the game so that it is built first and destroyed last; the game can then
    // find it during its whole life.
    ScriptedChoice Choice;
    TestApplication Game;
};

/// The same, inside that level, with a player who cannot be hurt.
class LevelTest : public RunTest {
protected:
    void SetUp() override {
        // A failed assertion leaves only the function it stands in. Without this wrapper the
        // set-up would go on with a game that never loaded.
        ASSERT_NO_FATAL_FAILURE(RunTest::SetUp());
        Save().TutorialIndexIngame = IntMax;
        SettingsManager::IsInvulnerable().Change(true);
        Levels().Select(0);
        ASSERT_TRUE(Game.EnterGame());
    }

    static PlayerController& Robot(int slot = 0) { return *PlayerManager::Instance()->FindPlayerRobot(slot); }
    static ChestController& Chest(int index) { return *PropsManager::Instance()->ChestControllers()[index]; }

    static GateController& Gate() {
        // The gate has several wings, and one of them is the main one. The level must contain it,
        // as the search result is dereferenced directly.
        const auto wings = PropsManager::Instance()->Owner().GetComponentsInChildren<GateController>();
        return **std::ranges::find_if(wings, &GateController::IsMain);
    }

    /// Holds every player at a spot, whatever pushes them.
    void StandAt(Vec3 position, float seconds) {
        // The teleport is repeated before each frame because a single one would let movement or
        // collisions carry the robot off. Half a second comes to 30 frames.
        for (int frame = 0; frame < ToInt(seconds * FramesPerSecond); ++frame) {
            for (const PlayerData* player : PlayerManager::Instance()->ActivePlayers())
                Robot(player->Index()).MovementController()->Teleport(position);
            Game.Step();
        }
    }

    void StandAtChest(int index, float seconds) { StandAt(Chest(index).Owner().Position() + Axis::Back, seconds); }
    // Positive distances lie on the players' side of the gate, negative ones on the boss side.
    static Vec3 OutsideGate(float distance) {
        return GateController::Position() + Gate().Center().Forward() * distance;
    }

    static bool CanWalkToTheBoss() {
        const EntityManager& entities = *EntityManager::Instance();
        // Rebuilds a grid from the blocked state of the entity buckets and floods it from the
        // start position. It therefore sees the gate as the horde does, and not as the navigation
        // surface does.
        NavigationGrid grid(entities.Width(), entities.Height(), entities.MapScale());
        for (int index = 0; index < grid.CellCount(); ++index)
            grid.SetOpen(grid.CellOf(index), !entities.Buckets()[index].IsBlocked());
        const MapGenerator& floor = *MapGenerator::Instance();
        return grid.ReachableFrom(grid.CellAt(floor.StartPosition())).IsOpen(grid.CellAt(floor.GetBossPosition(0)));
    }

    void JoinPlayer(VirtualGamepad& pad) {
        Game.Step();
        // This toggles, so a second call with the same pad takes its player out again. The steps
        // around it give the game time to notice the pad and to bring in the robot.
        PlayerManager::Instance()->TogglePlayer(pad.Device());
        Game.Step(FramesPerSecond);
    }
};

TEST_F(RunTest, ARunSurvivesARestartAndGameOverStartsAnotherOnce) {
    EXPECT_EQ(Levels().NumberOfLevels(), 14);
    EXPECT_TRUE(Save().IsParent(1, 1));
    EXPECT_EQ(Levels().GetBossExperience(), 80);
    Levels().Select(1);
    Levels().SelectedMapNode()->Select();
    Levels().BossDefeated();
    // Copied by value, since the restart replaces the save data that holds the node.
    const MapNode before = *Levels().SelectedMapNode();

    Game.Restart();
    ASSERT_TRUE(Game.FinishLoading());
    ASSERT_EQ(LevelManager::SelectedNodeIndex(), 1);
    const MapNode& after = *Levels().SelectedMapNode();
    EXPECT_EQ(std::tie(after.Theme, after.BossAreaIndex, after.UpperLinks, after.ParentNodes),
              std::tie(before.Theme, before.BossAreaIndex, before.UpperLinks, before.ParentNodes));

    // The subscription is tied to this object, which has to outlive the events raised below.
    const Object listener;
    int newGames = 0;
    Levels().OnNewGameCreated.Subscribe(&listener, [&] { ++newGames; });
    Levels().GameOver();
    // The scene preloading handler runs twice after one game over. Only the first call may create
    // a new run, or the second would throw away the fresh one.
    Levels().HandleOnScenePreloading();
    Levels().HandleOnScenePreloading();
    EXPECT_EQ(newGames, 1);
    EXPECT_EQ(Save().Level, 0);
}

TEST_F(RunTest, TheLoadingBarPassesEveryStepOfTheFloor) {
    Levels().Select(0);
    LoadingManager::Instance()->LoadScene(SceneType::Game);
    // In thousandths, of the attempt that succeeded.
    std::vector<int> stops;
    ASSERT_TRUE(Game.StepUntil([&] {
        if (const MapGenerator* floor = MapGenerator::Instance()) {
            const int progress = RoundToInt(floor->Progress() * 1000);
            // A falling value means that the floor is being generated anew. After 0, 250 and 300 a
            // new 0 empties the list, so steps of a failed attempt don't mix with the later ones.
            if (!stops.empty() && progress < stops.back())
                stops.clear();
            // Progress may stand still for several frames, so a value is noted only when it
            // changes.
            if (stops.empty() || progress != stops.back())
                stops.push_back(progress);
        }
        return LoadingManager::InGameScene() && !LoadingManager::IsLoading();
    }));
    // From 250 on the stops are fixed and compared one by one. Those before it depend on how the
    // drawing is spread over frames, so only their start and least number are checked.
    const auto drawn = std::ranges::find(stops, 250);
    ASSERT_NE(drawn, stops.end());
    EXPECT_EQ(std::vector(drawn, stops.end()),
              (std::vector{250, 300, 350, 400, 450, 480, 500, 550, 633, 700, 750, 850, 875, 900, 925, 950, 1000}));
    // Drawing the layout fills the first quarter over several frames.
    EXPECT_EQ(stops.front(), 0);
    EXPECT_GE(drawn - stops.begin(), 3);
}

TEST_F(RunTest, ANodeWithoutABossAreaFallsBackToAPlayableLevel) {
    Levels().Select(0);
    // A fight node needs a boss area, and -1 means it has none. Entering must report the bad node
    // and still end in a level that can be played.
    Levels().SelectedMapNode()->BossAreaIndex = -1;
    EXPECT_TRUE(Game.EnterGame());
    EXPECT_TRUE(Game.Logged.Contains("Fatal error in scene selection! Level:1 selected:0"));
}

TEST_F(LevelTest, MarkersLeadToTheGateAndToTheNearestClosedChest) {
    const MarkerPathsController& markers = *MarkerPathsController::Instance();
    const auto cellOf = [](int chest) { return IVec2(Chest(chest).BucketX(), Chest(chest).BucketY()); };
    // With a single chest there would be no other target left for the path once chest 0 is open.
    ASSERT_GE(PropsManager::Instance()->ChestControllers().size(), 2u);
    StandAtChest(0, 0.8f);
    ASSERT_FALSE(markers.PathToBoss().empty() || markers.PathToChest().empty());
    EXPECT_EQ(markers.PathToBoss().back(), markers.Grid().CellAt(GateController::Position()));
    // Four seconds are enough to open chest 0, so the path has to turn to another chest even
    // though the player still stands beside this one.
    StandAtChest(0, 4);
    EXPECT_NE(markers.PathToChest().back(), cellOf(0));
}

TEST_F(LevelTest, AChestStartsOverWhenLeftAndGivesExactlyOneItem) {
    StandAtChest(0, 0.5f);
    EXPECT_GT(Chest(0).Progress(), 0.2f);
    EXPECT_TRUE(Robot().CombatController()->BlockShootingByPickup());
    // Four units away is out of the chest's reach. The progress drops to 0 at once instead of
    // draining, and the robot may shoot again.
    StandAt(Chest(0).Owner().Position() + 4.f * Axis::Back, 0.1f);
    EXPECT_EQ(Chest(0).Progress(), 0);
    EXPECT_FALSE(Robot().CombatController()->BlockShootingByPickup());

    // The first chest ever offers items. This choice ends without a pick, and must not hear the next one's.
    StandAtChest(0, 2);
    ASSERT_EQ(Choice.TimesShown, 1);
    Choice.OnChoiceEnded.Raise();

    // Resetting the count makes the next chest pass for the first ever, which is sure to offer an
    // item.
    Save().ChestCount = 0;
    // Steps of 0.05 seconds, 3 frames each, stop soon after the chest opens and before its reward
    // appears, so the pause falls between the two. The frame limit ends the loop if the chest
    // never opens.
    while (!Chest(1).WasOpen() && Clock::Frame() < TestApplication::DefaultFrameLimit)
        StandAtChest(1, 0.05f);
    UpdateManager::Instance()->SetPaused(true);
    Game.Step(FramesPerSecond);
    EXPECT_EQ(Choice.TimesShown, 1) << "no reward while the game is paused";
    UpdateManager::Instance()->SetPaused(false);
    Game.Step(2);
    ASSERT_EQ(Choice.TimesShown, 2);

    // The new item takes the first free place, so the old count is also its index. If the first
    // chest still listened, the same event would add two items.
    const int itemsBefore = Save().FirstPlayer().GetCurrentItemCount();
    Choice.OnItemSelected.Raise(Choice.RewardIndex, true);
    ASSERT_EQ(Save().FirstPlayer().GetCurrentItemCount(), itemsBefore + 1);
    EXPECT_TRUE(Save().FirstPlayer().Items()[itemsBefore].IsUpgraded());
}

TEST_F(LevelTest, WhoStandsAtAnOpenedChestWhenItsRewardComesGetsIt) {
    VirtualGamepad partner(*InputSystem::Instance());
    JoinPlayer(partner);
    ASSERT_NE(PlayerManager::Instance()->FindPlayerRobot(1), nullptr);
    Save().ChestCount = 0;
    const Vec3 chest = Chest(0).Owner().Position();
    const auto holdPlayers = [&](Vec3 first, Vec3 second) {
        Robot(0).MovementController()->Teleport(first);
        Robot(1).MovementController()->Teleport(second);
        Game.Step();
    };
    // The first player opens the chest while the partner waits 6 units off. The loop ends on the
    // very frame of opening, which leaves the delay before the reward for swapping places.
    for (int frame = 0; frame < 3 * FramesPerSecond && !Chest(0).WasOpen(); ++frame)
        holdPlayers(chest + Axis::Back, chest + 6.f * Axis::Left);
    ASSERT_TRUE(Chest(0).WasOpen());
    ASSERT_EQ(Choice.TimesShown, 0);
    for (int frame = 0; frame < FramesPerSecond; ++frame)
        holdPlayers(chest + 6.f * Axis::Left, chest + Axis::Back);
    // The reward looks for a player at the moment it is given, so it goes to slot 1 and not to the
    // one who opened the chest.
    ASSERT_EQ(Choice.TimesShown, 1);
    EXPECT_EQ(Choice.PlayerIndex, 1);
}

TEST_F(LevelTest, TheGateBlocksOpensAndShutsBehindThePlayersAndWakesTheTurrets) {
    const DefenseTurret& turret = *World::Instance()->FindComponent<DefenseTurret>();
    EXPECT_FALSE(CanWalkToTheBoss());
    // Standing 2 units before the gate for 2.5 seconds opens it, and only then is there a way from
    // the start to the boss.
    StandAt(OutsideGate(2), 2.5f);
    EXPECT_TRUE(CanWalkToTheBoss());

    // At 4 units past the gate nothing happens yet. At 6.5 it shuts, the boss is alarmed and the
    // turret wakes, so players can't be caught in the closing wings.
    StandAt(OutsideGate(-4), 0.2f);
    EXPECT_FALSE(EntityManager::Instance()->IsBossAlarmed());
    EXPECT_FALSE(turret.IsActivated());
    StandAt(OutsideGate(-6.5f), 0.2f);
    EXPECT_TRUE(EntityManager::Instance()->IsBossAlarmed());
    EXPECT_FALSE(CanWalkToTheBoss());
    // The navigation surface is a second grid beside the entity buckets. Both have to learn of the
    // shut gate, or some movers would still plan a path through it.
    const NavigationGrid& bossFloor = NavigationSurface::Instance()->Grid;
    EXPECT_FALSE(SquareGridPathFinder().FindBetween(bossFloor, OutsideGate(-6), OutsideGate(4)));

    EXPECT_TRUE(turret.IsActivated());
    // While the blocker count is above 0 the turret rests. It reads the count during its update,
    // which is why a frame is stepped after each change.
    DefenseTurret::SetAttackBlockerCount(1);
    Game.Step();
    EXPECT_FALSE(turret.IsActivated());
    DefenseTurret::SetAttackBlockerCount(0);
    Game.Step();
    EXPECT_TRUE(turret.IsActivated());
}

TEST_F(LevelTest, APartnerInAnySlotRevivesAndGetsTheReward) {
    VirtualGamepad leaver(*InputSystem::Instance());
    VirtualGamepad partner(*InputSystem::Instance());
    JoinPlayer(leaver);
    JoinPlayer(partner);
    // The first pad got slot 1 and the second slot 2. Taking the first out again leaves slots 0
    // and 2, so that code treating a slot as a position in the list of active players would fail.
    JoinPlayer(leaver);
    ASSERT_TRUE(PlayerManager::Instance()->FindPlayerRobot(2) && !PlayerManager::Instance()->FindPlayerRobot(1));

    Robot().Kill();
    // Brings the partner to the body, as both robots are teleported to the same spot. Staying
    // there fills the revival progress, and the robot returns with a tenth of its health.
    StandAt(MapGenerator::Instance()->StartPosition(), 1);
    EXPECT_GT(PropsManager::Instance()->GetProgress(Robot().EntityInstanceData()._propId), 0.2f);
    ASSERT_TRUE(Game.StepUntil([] { return !Robot().IsDead(); }, 3 * FramesPerSecond));
    EXPECT_NEAR(Robot().EntityInstanceData()._normalizedHealth, 0.1f, 0.01f);

    const Vec3 chest = Chest(0).Owner().Position();
    for (int frame = 0; frame < 3 * FramesPerSecond; ++frame) {
        Robot(0).MovementController()->Teleport(chest + 4.f * Axis::Left);
        Robot(2).MovementController()->Teleport(chest + Axis::Back);
        Game.Step();
    }
    EXPECT_EQ(Choice.PlayerIndex, 2);
}

TEST_F(RunTest, WeatherComesAndGoesWithItsSetting) {
    // The forced weather has to be set before the level is entered, because it is chosen on the
    // way in.
    GetAsset<WeatherManagerSettings>("scenes/levels/weather").TestSetting =
        &GetAsset<WeatherConfiguration>("weather/night");
    Levels().Select(0);
    ASSERT_TRUE(Game.EnterGame());
    const Light& sun = *World::Instance()->FindComponent<Light>();
    EXPECT_TRUE(WeatherManager::Instance()->IsNight());
    EXPECT_EQ(WeatherManager::Instance()->CurrentLightningStep(), 1);
    EXPECT_FALSE(sun.IsEnabled());

    // No frame is stepped between this change and the checks, so the night has to end within the
    // call itself and give the sun back at full intensity.
    SettingsManager::UseWeather().Change(false);
    EXPECT_FALSE(WeatherManager::Instance()->IsNight());
    EXPECT_TRUE(sun.IsEnabled() && sun.Intensity() == 1);
}

} // namespace
} // namespace halvorn
