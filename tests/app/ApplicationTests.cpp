/*
 * Drives the whole application through loads, restarts and reloads, and tests how a data folder is
 * claimed. The Application tests let a TestApplication finish loading, act through the loader,
 * settings and save data, then judge by the resulting state and the captured log. The DataFolder
 * tests need no application: they build FolderLock objects on temporary folders and pass them to
 * RefusalToUse, which returns a message when the program must not go on, and to WarnIfUnclaimed,
 * which only logs.
 */
#include "app/FolderClaim.h"
#include "core/loading/LoadingManager.h"
#include "core/settings/SettingsManager.h"
#include "data/maps/MapConfiguration.h"
#include "engine/storage/FolderLock.h"
#include "engine/storage/Folders.h"
#include "engine/text/Localization.h"
#include "levels/run/LevelManager.h"
#include "players/PlayerManager.h"
#include "support/TestApplication.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

namespace halvorn {
namespace {

TEST(Application, GoesBetweenMenuAndLevelWithoutErrorsOrDoubledHandlers) {
    TestApplication game;
    ASSERT_TRUE(game.FinishLoading());
    EXPECT_TRUE(LoadingManager::InMainMenuScene());
    EXPECT_FALSE(SettingsManager::UseTouchUI());

    LoadingManager& loader = *LoadingManager::Instance();
    // Taken in the menu after the first load, so each later return to the menu is compared with
    // the same state. A handler subscribed again on a visit would raise the count.
    const size_t handlers = loader.OnAssetCatalogInitializing.SubscriberCount();
    for (int visit = 0; visit < 2; ++visit) {
        ASSERT_TRUE(game.EnterGame());
        EXPECT_EQ(LoadingManager::GetCurrentSceneType(), SceneType::Game);
        loader.LoadMainMenu();
        ASSERT_TRUE(game.FinishLoading());
        EXPECT_EQ(loader.OnAssetCatalogInitializing.SubscriberCount(), handlers);
    }
    // Comparing with an empty list, instead of testing for emptiness, makes a failure print the
    // errors themselves.
    EXPECT_EQ(game.Logged.Errors, std::vector<std::string>());
}

TEST(Application, EndingDuringALevelLoadUndoesARiskySettingAndKeepsTheRest) {
    TestApplication game;
    ASSERT_TRUE(game.FinishLoading());
    SettingsManager::TextureQualitySetting().Change(TextureQualitySettingType::Ultra);
    SettingsManager::LanguageIndex().Change(1);
    // No FinishLoading follows, so the restart comes after only a few steps of the level load.
    // Afterwards the texture quality is High and not Ultra, while language index 1 has survived.
    LoadingManager::Instance()->LoadScene(SceneType::Game);
    game.Step(10);

    game.Restart();
    ASSERT_TRUE(game.FinishLoading());
    EXPECT_EQ(SettingsManager::TextureQualitySetting().Value(), TextureQualitySettingType::High);
    EXPECT_EQ(Localization::Instance()->SelectedIndex(), 1);

    // An index outside the list is not kept: the change is logged and the setting falls back to
    // the system locale's index.
    SettingsManager::LanguageIndex().Change(7);
    EXPECT_TRUE(game.Logged.Contains("Local index 7 is out of range! Resetting to default"));
    EXPECT_EQ(SettingsManager::LanguageIndex().Value(), Localization::Instance()->SystemLocaleIndex());
}

TEST(DataFolder, ASecondProgramOrALockThatCannotBeOpenedIsRefusedWithWhatToDo) {
    const TemporaryFolder folder;
    {
        // Held until the end of the block, so the locks made inside it compete with a live one.
        // Those are temporaries that end with their own statements.
        const FolderLock first(folder.Path());
        EXPECT_EQ(RefusalToUse(first, folder.Path()), std::nullopt);
        const auto second = RefusalToUse(FolderLock(folder.Path()), folder.Path());
        ASSERT_TRUE(second);
        EXPECT_TRUE(second->starts_with("Halvorn is already running with the data folder " + folder.Path())) << *second;
        // Removing the lock file while the first copy runs changes nothing.
        std::filesystem::remove(folder.Path() + "/.lock");
        EXPECT_EQ(RefusalToUse(FolderLock(folder.Path()), folder.Path()), second);
    }
    const std::string lock = folder.Path() + "/.lock";
    // The first lock is gone by now, so this refusal comes from the folder standing where the lock
    // file belongs, not from a running copy.
    std::filesystem::create_directory(lock);
    const auto blocked = RefusalToUse(FolderLock(folder.Path()), folder.Path());
    ASSERT_TRUE(blocked);
    // The path appears twice because the message names the obstacle and then says what to remove.
    EXPECT_NE(blocked->find(fmt::format("{} is a folder. Remove {}", lock, lock)), std::string::npos) << *blocked;
}

TEST(DataFolder, OneThatCannotBeClaimedIsUsedAndOnlyTheWarningSaysSo) {
    const TemporaryFolder folder;
    const std::string below = folder.Path() + "/file/data";
    // Creates an empty regular file and closes it at once. A path that runs through a file cannot
    // exist, which is why the expected reason is ENOTDIR.
    std::ofstream(folder.Path() + "/file");
    LogCapture logged;
    const FolderLock unclaimed(below);
    EXPECT_EQ(RefusalToUse(unclaimed, below), std::nullopt);
    // Neither making the lock nor asking for a refusal logs anything; the warning is left to the
    // separate call below.
    EXPECT_TRUE(logged.Lines.empty());
    WarnIfUnclaimed(unclaimed, below);
    EXPECT_TRUE(logged.Contains(fmt::format("The data folder {} could not be claimed ({}), so nothing keeps a second "
                                            "copy from using it",
                                            below, std::strerror(ENOTDIR))));
    // Clearing first makes the next check cover only the folder that can be claimed, for which no
    // warning may appear.
    logged.Clear();
    WarnIfUnclaimed(FolderLock(folder.Path()), folder.Path());
    EXPECT_TRUE(logged.Lines.empty());
}

TEST(Application, TheMenusWarmUpGoesOnPastAFightWhoseFirstEnemyIsNotNamed) {
    TestApplication game;
    ASSERT_TRUE(game.FinishLoading());
    std::vector<MapNode>& fights = PlayerManager::SaveData().LevelMapNodes.at(1).Nodes;
    // Guards the two index accesses below, since a shorter list would make them undefined.
    ASSERT_GE(fights.size(), 2);
    fights[0].NodeType = fights[1].NodeType = MapNodeType::Normal;
    fights[0].Theme = MapThemeType::Rubbish;
    fights[1].Theme = MapThemeType::Construction;
    const LevelManager& levels = *LevelManager::Instance();
    // The two themes must lead to different maps. If both fights shared one, the gap made below
    // would affect the second as well, and nothing would show that the warm-up goes on past the
    // first.
    ASSERT_NE(levels.GetMapConfiguration(fights[0]), levels.GetMapConfiguration(fights[1]));

    // Content always names its enemies, so the gap is made in this game's own copy of the first map.
    auto& starts = const_cast<SpawnList&>(levels.GetMapConfiguration(fights[0])->Spawns().StartEntities());
    // Inserted at the front because the case is about the first enemy; the default-made entry
    // names none, and the real ones move back by one.
    starts.insert(starts.begin(), WeightedSpawnConfigurationWrapper());

    // Drops what the first load logged, so the preload line checked below must come from the
    // reload.
    game.Logged.Clear();
    LoadingManager::Instance()->ReloadScene(true);
    ASSERT_TRUE(game.FinishLoading());
    // Proves that the warm-up ran at all; without it, the empty error list could simply mean that
    // it was skipped.
    EXPECT_TRUE(game.Logged.Contains("Preload entity configurations"));
    EXPECT_EQ(game.Logged.Errors, std::vector<std::string>());
}

} // namespace
} // namespace halvorn
