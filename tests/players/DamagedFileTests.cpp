#include "core/settings/SettingsManager.h"
#include "engine/assets/RecordText.h"
#include "engine/math/Random.h"
#include "engine/storage/FolderLock.h"
#include "engine/storage/Folders.h"
#include "engine/storage/PreferenceStore.h"
#include "levels/run/LevelManager.h"
#include "players/BossController.h"
#include "players/PlayerManager.h"
#include "players/SaveFile.h"
#include "support/TestApplication.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <set>

#include <fmt/ranges.h>
#include <nlohmann/json.hpp>
#include <sys/stat.h>

namespace halvorn {
namespace {

constexpr std::array WriteSteps{FileOperation::Create, FileOperation::Write, FileOperation::Flush,
                                FileOperation::Rename};

TEST(FailingDisk, AFailedSaveIsLoggedAndTheNextStartHasTheOldState) {
    std::optional<FileOperation> failing;
    ApplicationOptions options;
    options.Engine.FileFault = [&](FileOperation step, std::string_view) { return step == failing; };
    TestApplication game(options);
    ASSERT_TRUE(game.FinishLoading());
    const int scrap = PlayerManager::Instance()->Scrap();
    PlayerManager::Instance()->AddScrap(1);
    for (const FileOperation step : WriteSteps) {
        failing = step;
        game.Logged.Clear();
        PlayerManager::Instance()->Save();
        EXPECT_TRUE(game.Logged.Contains("Saving failed"));
    }
    game.Restart();
    ASSERT_TRUE(game.FinishLoading());
    EXPECT_EQ(PlayerManager::Instance()->Scrap(), scrap);
}

TEST(FailingDisk, AProcessKilledWhileSavingLeavesTheOldFile) {
    std::optional<FileOperation> fatal;
    const auto kill = [&](FileOperation step, std::string_view) { return step == fatal && std::raise(SIGKILL); };
    const TestEngine engine(EngineOptions{.LoadsContentFolder = false, .FileFault = kill});
    SaveFile file(false);
    file.WriteAsync("old");
    for (const FileOperation step : WriteSteps) {
        EXPECT_EXIT((fatal = step, file.WriteAsync("new")), testing::KilledBySignal(SIGKILL), "");
        EXPECT_EQ(file.Read().Text, "old");
    }
    file.WriteAsync("new");
    EXPECT_EQ(file.Read().Text, "new");
}

TEST(DamagedFiles, NumbersFarOutOfRangeComeBackToWhatTheSettingsOffer) {
    TestApplication game;
    ASSERT_TRUE(game.FinishLoading());
    ASSERT_TRUE(FileSystem::Instance()->WriteAtomically(
        SettingsManager::FileName, R"({"FirstStartDifficultySet": 1, "VolumeSound": 1e9, "UIScaling": 0,
        "UIFingerSize": -1e9, "ScreenShakePower": 1e9, "BloodColor": 3e38, "PropsQuality": -0.5})"));
    const auto expectRepaired = [] {
        EXPECT_EQ(SettingsManager::VolumeSound(), SettingsManager::VolumeSound().Range().max);
        EXPECT_EQ(SettingsManager::UIScaling(), SettingsManager::UIScaling().Range().min);
        EXPECT_EQ(SettingsManager::UIFingerSize(), SettingsManager::UIFingerSize().Range().min);
        EXPECT_EQ(SettingsManager::ScreenShakePower(), SettingsManager::ScreenShakePower().Range().max);
        EXPECT_EQ(SettingsManager::BloodColor(), SettingsManager::BloodColor().Range().max);
        EXPECT_EQ(SettingsManager::PropsQuality(), SettingsManager::PropsQuality().Range().min);
    };
    game.Restart();
    ASSERT_TRUE(game.FinishLoading());
    expectRepaired();
    const auto repairs = [&game] {
        return std::ranges::count_if(game.Logged.Warnings,
                                     [](const std::string& line) { return line.starts_with("The setting "); });
    };
    EXPECT_EQ(repairs(), 6);

    game.Logged.Clear();
    game.Restart();
    ASSERT_TRUE(game.EnterGame());
    game.Step(10);
    expectRepaired();
    EXPECT_EQ(repairs(), 0);
    EXPECT_TRUE(game.Logged.Errors.empty());
}

/// A save that parses but holds what no game of ours writes.
struct BadSaves : testing::Test {
    TestApplication Game;

    void SetUp() override {
        ASSERT_TRUE(Game.FinishLoading());
        Save().Experience = 5;
        Save().SaveAsync();
    }

    static SaveData& Save() { return PlayerManager::SaveData(); }
    /// The save's own level as its text shows it.
    static std::string Level() { return fmt::format(R"("_level":{})", Save().Level); }

    /// The record's text with the first `from` replaced.
    static std::string Edited(std::string_view from, std::string_view to) {
        std::string text = RecordText::Write(Save());
        const size_t place = text.find(from);
        EXPECT_NE(place, text.npos) << from;
        return place == text.npos ? text : text.replace(place, from.size(), to);
    }

    /// Starts the game on this save, and plays into a fight.
    void PlayWith(std::string text) {
        SaveFile(false).WriteAsync(std::move(text));
        Game.Logged.Clear();
        Game.Restart();
        ASSERT_TRUE(Game.EnterGame());
        Game.Step(10);
    }

    /// The text of the newest copy of a damaged save.
    static std::string NewestCopy() {
        std::optional<std::string> newest;
        for (int number = 1; FileSystem::Instance()->Exists(fmt::format("save.dat.damaged-{}", number)); ++number)
            newest = FileSystem::Instance()->Read(fmt::format("save.dat.damaged-{}", number));
        std::string text;
        for (size_t i = 0; newest && i < newest->size(); i += 2)
            text += (*newest)[i];
        return text;
    }
};

TEST_F(BadSaves, AValueThatFailsItsCheckIsLoggedAndTheFileKept) {
    const std::tuple<std::string_view, std::string_view, std::string_view> cases[] = {
        {R"("_experience":5)", R"("_experience":1861.5)", "_experience: must be a whole number"},
        {R"("_experience":5)", R"("_experience":2147483648)", "_experience: is out of range"},
        {R"("_experience":5)", R"("_experience":9223372036854775807)", "_experience: is out of range"},
        {R"("_experience":5)", R"("_experience":null)", "_experience: must be a whole number"},
        {R"("_killCount":0)", R"("_killCount":1e3)", "_playerDatas[0]._killCount: must be a whole number"},
        {R"("_chestCount":0)", R"("_chestCount":9223372036854775807)", "_chestCount was 9223372036854775807"},
        {R"("_hideRefresh":false)", R"("_hideRefresh":"yes")", "_hideRefresh: must be true or false"},
        {R"("_scrap":)", R"("_future":1,"_scrap":)", "_future: unknown field"},
        {R"("_experience":5)", R"("_experience":5,"_experience":0)", "save.dat: _experience is given more than once"},
        {R"("_perkLevels":)", R"("_playerDatas":[],"_perkLevels":)", "save.dat: _playerDatas is given more than once"},
        {R"("_points":0)", R"("_points":7,"_points":0)", "save.dat: _playerDatas[0]._points is given more than once"},
        {R"("_experience":5)", R"("_experience":1e400)",
         "save.dat: the reader stops at line 1, column 20: number overflow parsing '1e400'"},
        {R"("_hideRefresh":false)", R"("_hideRefresh":"\ud800")", "must be followed by U+DC00..U+DFFF"}};
    for (const auto& [from, to, logged] : cases) {
        SCOPED_TRACE(to);
        const std::string text = Edited(from, to);
        PlayWith(text);
        EXPECT_TRUE(Game.Logged.Contains(logged));
        EXPECT_TRUE(Game.Logged.Contains("The save as it was before loading is kept as"));
        EXPECT_EQ(NewestCopy(), text);
        Save().Experience = 5;
        Save().SaveAsync();
    }
    Game.Logged.Clear();
    PlayWith(RecordText::Write(Save()));
    EXPECT_FALSE(Game.Logged.Contains("is kept as"));
}

TEST_F(BadSaves, AFloatWithMoreDigitsThanAFloatHoldsIsNoLoss) {
    std::string text = Edited(R"("_damageCount":0.0)", R"("_damageCount":12.3)");
    text.replace(text.find(R"("_healCount":0.0)"), 16, R"("_healCount":0.1)");
    PlayWith(text);
    EXPECT_EQ(Save().FirstPlayer().DamageCount, 12.3f);
    EXPECT_FALSE(Game.Logged.Contains("_damageCount was"));
    EXPECT_FALSE(Game.Logged.Contains("_healCount was"));
    EXPECT_FALSE(Game.Logged.Contains("is kept as"));
}

TEST_F(BadSaves, AHalfOfAUtf16PairIsNamedAndTheFileKept) {
    const std::string bytes{"{\0\0\xd8}\0", 6};
    ASSERT_TRUE(FileSystem::Instance()->WriteAtomically(SaveFile::FILE_NAME, bytes));
    Game.Logged.Clear();
    Game.Restart();
    ASSERT_TRUE(Game.EnterGame());
    EXPECT_TRUE(Game.Logged.Contains("save.dat is no UTF-16 text: the character at byte 2 is half of a pair"));
    EXPECT_TRUE(Game.Logged.Contains("Save file is empty! Reverting to default!"));
    EXPECT_FALSE(Game.Logged.Contains("the reader stops"));
    EXPECT_EQ(FileSystem::Instance()->Read("save.dat.damaged-1"), bytes);
}

TEST_F(BadSaves, ARunThatIsResetIsKeptFirst) {
    const auto moreBosses = [] {
        const std::string final = RecordText::Write(*Save().LevelMapNodes.back().Nodes[0].BossDatas[0]);
        std::string bosses = final;
        for (int i = 1; i <= 100; ++i)
            bosses += "," + RecordText::Write(*std::make_shared<BossData>(i, 1, false));
        return Edited(final, bosses);
    };
    const std::pair<std::function<std::string()>, std::string_view> faults[] = {
        {[] { return Edited(Level(), R"("_level":99)"); }, "its level 99 is none of its"},
        {[] { return Edited(R"("_levelMapNodes":[)", R"("_levelMapNodes":[{"Nodes":[]},)"); },
         "levels, and a run has at most"},
        {[] { return Edited(R"("_nodeType":0)", R"("_nodeType":42)"); }, "a node of its map has a wrong place, kind"},
        {moreBosses, "101 bosses, and its kind of level has at most 1"}};
    for (const auto& [damage, reason] : faults) {
        const std::string text = damage();
        PlayWith(text);
        EXPECT_TRUE(Game.Logged.Contains("Save game corrupted! Reseting game!"));
        EXPECT_TRUE(Game.Logged.Contains(reason)) << reason;
        EXPECT_EQ(NewestCopy(), text);
        EXPECT_EQ(Save().Experience, 5);
    }
}

TEST_F(BadSaves, ARunWhoseLevelReadsAsNoRunIsKeptFirstUnlessItEnded) {
    Save().Scrap = 552;
    Save().FirstPlayer().Points = 1778;
    const std::string running = RecordText::Write(Save());
    const std::string text = Edited(Level(), R"("_level":-1)");
    PlayWith(text);
    EXPECT_TRUE(Game.Logged.Contains("Save game corrupted! Reseting game!"));
    EXPECT_TRUE(Game.Logged.Contains("save.dat: the run was reset, since its level -1 is none of its"));
    EXPECT_EQ(NewestCopy(), text);

    // A run that ended is written as none, and a new one begins without a word.
    PlayWith(running);
    Save().ArchivePlayerDatas(false);
    const std::string ended = RecordText::Write(Save());
    EXPECT_NE(ended.find(R"("_level":-1,"_index":-1,)"), ended.npos);
    PlayWith(ended);
    EXPECT_FALSE(Game.Logged.Contains("is kept as"));
    EXPECT_FALSE(Game.Logged.Contains("Reseting"));
    EXPECT_EQ(Save().FirstPlayer().Points, 0);
}

TEST_F(BadSaves, ARunIsResetWithoutACopyOnlyWhenItsFileSaysThatItEnded) {
    TestApplication::SelectFirstFight();
    Save().Scrap = 7511;
    Save().FirstPlayer().Points = 12900;
    const std::string onLevelOne = RecordText::Write(Save());
    const std::string run = R"("_level":1,"_index":0,)";
    const std::string last = std::to_string(Save().LevelMapNodes.size() - 1);
    // Each reads as no run, or as a level that no node cleared leads to.
    const std::pair<std::string, std::string> forms[] = {
        {Edited(run, ""), "_level is missing and _index is missing, and only a run that ended"},
        {Edited(run, R"("_level":-1,)"), "_index is missing, and only"},
        {Edited(run, R"("_index":-1,)"), "_level is missing, and only"},
        {Edited(run, R"("_level":-1.0,"_index":-1,)"), "_level is -1.0, and only"},
        {Edited(run, R"("_level":-1,"_index":-1.0,)"), "_index is -1.0, and only"},
        {Edited(run, R"("_level":-1e0,"_index":-1e0,)"), "_level is -1.0 and _index is -1.0, and only"},
        {Edited(run, R"("_level":null,"_index":-1,)"), "_level is null, and only"},
        {Edited(run, R"("_level":"-1","_index":-1,)"), R"(_level is "-1", and only)"},
        {R"({"_experience":5,"_scrap":7511})", "_level is missing and _index is missing"},
        {Edited(run, R"("_level":8,"_index":0,)"), "its level 8 is past the levels that its path has reached"},
        {Edited(run, fmt::format(R"("_level":{},"_index":0,)", last)),
         fmt::format("its level {} is past the levels", last)}};
    // A run that goes on without its scrap or a player's points.
    const std::pair<std::string, std::string> gaps[] = {
        {Edited(R"("_scrap":7511,)", ""), "_scrap is missing, and the run goes on with its default"},
        {Edited(R"("_points":12900,)", ""), "_playerDatas[0]._points is missing, and the run goes on"}};
    for (const auto& [text, reason] : forms) {
        SCOPED_TRACE(reason);
        PlayWith(text);
        EXPECT_TRUE(Game.Logged.Contains("Save game corrupted! Reseting game!"));
        EXPECT_TRUE(Game.Logged.Contains(fmt::format("save.dat: the run was reset, since {}", reason))) << reason;
        EXPECT_EQ(NewestCopy(), text);
        EXPECT_EQ(Save().Experience, 5);
    }
    for (const auto& [text, line] : gaps) {
        SCOPED_TRACE(line);
        PlayWith(text);
        EXPECT_TRUE(Game.Logged.Contains(fmt::format("save.dat: {}", line)));
        EXPECT_FALSE(Game.Logged.Contains("Reseting game!"));
        EXPECT_EQ(NewestCopy(), text);
        EXPECT_EQ(Save().Level, 1);
    }

    // The run as it was written goes on, and so does one at level 1 whose start node was never cleared, back at 0.
    SaveFile(false).WriteAsync(onLevelOne);
    Game.Logged.Clear();
    Game.Restart();
    ASSERT_TRUE(Game.FinishLoading());
    EXPECT_FALSE(Game.Logged.Contains("is kept as"));
    EXPECT_EQ(Save().Level, 1);
    EXPECT_EQ(Save().Scrap, 7511);
    std::string unvisited = onLevelOne;
    unvisited.replace(unvisited.find(R"("_isVisited":true)"), 17, R"("_isVisited":false)");
    SaveFile(false).WriteAsync(unvisited);
    Game.Logged.Clear();
    Game.Restart();
    ASSERT_TRUE(Game.FinishLoading());
    EXPECT_TRUE(Game.Logged.Contains("Fixing broken save file."));
    EXPECT_FALSE(Game.Logged.Contains("Reseting game!"));
    EXPECT_EQ(Save().Level, 0);
}

TEST_F(BadSaves, AnOfferLongerThanAScreenShowsIsDropped) {
    std::vector<std::string> offers(50, R"({"_configGUID":"unknown","_isUpgraded":false})");
    if (!Save().SelectionsCharacterModules.empty())
        offers.emplace_back();
    const std::string text = Edited(R"("_selectionsCharacterModules":[)",
                                    fmt::format("\"_selectionsCharacterModules\":[{}", fmt::join(offers, ",")));
    PlayWith(text);
    EXPECT_TRUE(Save().SelectionsCharacterModules.empty());
    EXPECT_TRUE(Game.Logged.Contains("_selectionsCharacterModules: an offer has at most"));
    EXPECT_EQ(NewestCopy(), text);
}

/// A link that counts how often it is read.
struct CountedLink {
    int Link = 0;
    size_t* Reads = nullptr;

    operator int() const {
        ++*Reads;
        return Link;
    }
};

TEST_F(BadSaves, RepeatedLinksAreDroppedQuickly) {
    // Removal that compares each link with those before it reads a list of n links some n * n / 2 times; one that
    // marks the nodes it has seen reads each link once.
    constexpr int Count = 10'000;
    size_t reads = 0;
    std::vector<CountedLink> counted;
    for (int i = 0; i < Count; ++i)
        counted.push_back({i % 7 - 1, &reads});
    EXPECT_TRUE(DropRepeatedLinks(counted, 3));
    EXPECT_EQ(std::vector<int>(counted.begin(), counted.end()), (std::vector{-1, 0, 1, 2}));
    EXPECT_LE(reads, 2 * Count + 4);

    // A start on a save that repeats a link a million times reads as the save without them.
    const std::vector<int> links = Save().LevelMapNodes[0].Nodes[0].UpperLinks;
    std::string repeats;
    for (int i = 0; i < 1'000'000; ++i)
        repeats += fmt::format("{},", links[0]);
    const std::string text = Edited(R"("_upperLinks":[)", "\"_upperLinks\":[" + repeats);
    SaveFile(false).WriteAsync(text);
    Game.Logged.Clear();
    Game.Restart();
    ASSERT_TRUE(Game.FinishLoading());
    EXPECT_EQ(Save().LevelMapNodes[0].Nodes[0].UpperLinks, links);
    EXPECT_TRUE(Game.Logged.Contains("_upperLinks: names a node twice"));
    EXPECT_EQ(NewestCopy(), text);
    ASSERT_TRUE(Game.EnterGame());
}

TEST_F(BadSaves, HintsFollowedAheadComeInOrderOnceEachAndBeyondTheStoredOne) {
    Save().TutorialIndexMenu = 2;
    Save().TutorialFollowedMenu = {5, 1, 3, 3, 2, -7};
    PlayWith(RecordText::Write(Save()));
    EXPECT_EQ(Save().TutorialIndexMenu, 2);
    EXPECT_EQ(Save().TutorialFollowedMenu, (std::vector<int>{3, 5}));
    EXPECT_TRUE(Game.Logged.Contains("is kept as"));
}

TEST_F(BadSaves, PerksAreClampedAfterTheRunIsRepaired) {
    // The third level of item space would give more room than a robot has.
    Save().Experience = 100'000;
    Save().PerkLevels[ToIndex(PerkType::UnlockItemSpace)] = 3;
    for (ItemInstance& item : Save().FirstPlayer().Items())
        item = ItemInstance(Constants::FreeRerollItemGUID);
    PlayWith(RecordText::Write(Save()));
    EXPECT_EQ(PlayerManager::Instance()->GetItemLimit(), Constants::MaximumItemsPerPlayer);
    EXPECT_FALSE(Save().FirstPlayer().HasSpaceForNewItem());
    EXPECT_TRUE(Game.Logged.Contains("_perkLevels[2] was 3 and is now 2"));
    EXPECT_TRUE(Game.Logged.Contains("is kept as"));

    Save().Experience = 0;
    Save().PerkLevels[ToIndex(PerkType::UnlockItemSpace)] = 1;
    const std::string text = Edited(Level(), R"("_level":99)");
    PlayWith(text);
    const auto at = [&](std::string_view line) { return std::ranges::find(Game.Logged.Lines, line); };
    ASSERT_NE(at("Reseting perks after balancing update."), Game.Logged.Lines.end());
    EXPECT_LT(at("Save game corrupted! Reseting game!"), at("Reseting perks after balancing update."));
    EXPECT_EQ(PlayerManager::Instance()->GetActivePerkCount(), 0);
    EXPECT_EQ(NewestCopy(), text);
}

TEST_F(BadSaves, ASaveNameThatLeadsNowhereIsNeverWrittenOver) {
    const std::string path = FileSystem::Instance()->PathOf(SaveFile::FILE_NAME);
    std::filesystem::remove(path);
    std::filesystem::create_symlink("elsewhere/save.dat", path);
    Game.Restart();
    ASSERT_TRUE(Game.EnterGame());
    EXPECT_TRUE(Game.Logged.Contains("leads to no file, and is not written over"));
    EXPECT_TRUE(std::filesystem::is_symlink(path));
    EXPECT_FALSE(FileSystem::Instance()->Resolves(SaveFile::FILE_NAME));
}

TEST_F(BadSaves, ANameThatIsNoFileIsLeftAsItIsAndNeverWrittenOver) {
    const auto pipe = [](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); };
    const auto endless = [](const std::string& path) { std::filesystem::create_symlink("/dev/zero", path); };
    const std::tuple<std::string_view, std::function<void(const std::string&)>, std::string_view> names[] = {
        {SaveFile::FILE_NAME, pipe, "a named pipe"},
        {SaveFile::FILE_NAME, endless, "a device"},
        {SettingsManager::FileName, pipe, "a named pipe"},
        {"preferences.json", endless, "a device"}};
    for (const auto& [name, plant, kind] : names) {
        SCOPED_TRACE(fmt::format("{} as {}", name, kind));
        const std::string path = FileSystem::Instance()->PathOf(name);
        std::filesystem::remove(path);
        plant(path);
        const auto planted = std::filesystem::symlink_status(path).type();
        Game.Logged.Clear();
        Game.Restart();
        ASSERT_TRUE(Game.EnterGame());
        Game.Step(10);
        // Each file is written once more: the settings on a change, the preferences on leaving.
        SettingsManager::VolumeSound().Change(0.25f);
        Game.Restart();
        ASSERT_TRUE(Game.FinishLoading());
        EXPECT_TRUE(Game.Logged.Contains(fmt::format("{} is {}", path, kind)));
        EXPECT_FALSE(Game.Logged.Contains("Exception in"));
        EXPECT_EQ(std::filesystem::symlink_status(path).type(), planted);
        std::filesystem::remove(path);
    }
}

TEST(DamagedFiles, SettingsLargerThanTheGameWritesAreMovedAsideUnread) {
    for (const std::string_view name : {SettingsManager::FileName, "preferences.json"}) {
        SCOPED_TRACE(name);
        // Written before the game starts, as a running game writes its own preferences over them.
        const TemporaryFolder folder;
        const std::string huge(PreferenceStore::MaximumBytes + 1, ' ');
        ASSERT_TRUE(FileSystem(folder.Path()).WriteAtomically(name, huge));
        ApplicationOptions options;
        options.Engine.DataFolder = folder.Path();
        TestApplication game(options);
        ASSERT_TRUE(game.EnterGame());
        EXPECT_TRUE(game.Logged.Contains("more than the game ever writes there; its values take their defaults, and "
                                         "it is kept as"));
        EXPECT_EQ(FileSystem::Instance()->Read(fmt::format("{}.damaged-1", name)).value_or("").size(), huge.size());
    }
}

/// The module slot of legs, as the save numbers it.
constexpr size_t LegsSlot = 6;

TEST_F(BadSaves, AModuleThatDoesNotLoadIsKeptBeforeItIsReplaced) {
    using Json = nlohmann::ordered_json;
    const Json clean = Json::parse(RecordText::Write(Save()));
    PlayWith(clean.dump());
    ASSERT_FALSE(Game.Logged.Contains("is kept as"));

    // The final boss, an earlier winner's robot, is shown in the hub before a run; the others are built when their
    // node is picked.
    const auto finalBoss = [](Json& save) -> std::vector<Json*> {
        return {&save["_levelMapNodes"].back()["Nodes"][0]["_bossDatas"][0]};
    };
    const auto otherBosses = [](Json& save) {
        std::vector<Json*> bosses;
        for (Json& level : save["_levelMapNodes"])
            for (Json& node : level["Nodes"])
                for (Json& boss : node["_bossDatas"])
                    bosses.push_back(&boss);
        bosses.pop_back();
        return bosses;
    };
    const auto firstPlayer = [](Json& save) -> std::vector<Json*> { return {&save["_playerDatas"][0]}; };
    // The build as the game now holds it.
    const auto fought = [] { return &PlayerManager::Instance()->FindBossRobot(0)->AbstractPlayerData(); };
    const auto winner = [] { return Save().LevelMapNodes.back().Nodes[0].BossDatas[0].get(); };
    const auto player = [] { return &Save().FirstPlayer(); };
    // Where the log places the build.
    const auto foughtNode = [] {
        const MapNode& node = *LevelManager::Instance()->SelectedMapNode();
        return fmt::format("boss 0 of node {} on level {}", node.Index, node.Level);
    };
    const auto finalNode = [] { return fmt::format("boss 0 of node 0 on level {}", Save().LevelMapNodes.size() - 1); };
    const auto firstSlot = [] { return std::string("player slot 0"); };
    const std::tuple<std::function<std::vector<Json*>(Json&)>, std::function<std::string()>,
                     std::function<AbstractPlayerData*()>>
        builds[] = {
            {otherBosses, foughtNode, fought}, {finalBoss, finalNode, winner}, {firstPlayer, firstSlot, player}};
    for (const auto& [whose, name, repaired] : builds) {
        for (const std::string_view guid : {"modules/legs/nope", "", "modules/heads/tinker"}) {
            Json save = clean;
            for (Json* build : whose(save))
                (*build)["_equipment"][LegsSlot]["_configGUID"] = guid;
            const std::string text = save.dump();
            PlayWith(text);
            SCOPED_TRACE(fmt::format("{} with legs \"{}\"", name(), guid));
            EXPECT_TRUE(Game.Logged.Contains("Equipment of type Legs failed to initialize. Reverting to default!"));
            EXPECT_TRUE(Game.Logged.Contains(fmt::format(R"(save.dat: the Legs of {} was "{}")", name(), guid)));
            EXPECT_EQ(NewestCopy(), text);
            const std::string& legs = repaired()->Equipment(EquipmentType::Legs).GUID();
            EXPECT_TRUE(legs.starts_with("modules/legs/")) << legs;
        }
    }
}

TEST_F(BadSaves, AFileLargerThanAnySaveIsMovedAsideUnread) {
    ASSERT_TRUE(
        FileSystem::Instance()->WriteAtomically(SaveFile::FILE_NAME, std::string(SaveFile::MaximumBytes + 2, ' ')));
    Game.Restart();
    ASSERT_TRUE(Game.EnterGame());
    EXPECT_TRUE(Game.Logged.Contains("more than a save can; it is kept as"));
    EXPECT_FALSE(Game.Logged.Contains("the reader stops"));
    EXPECT_EQ(FileSystem::Instance()->Read("save.dat.damaged-1")->size(), SaveFile::MaximumBytes + 2);
    EXPECT_EQ(Save().Experience, 0);
}

TEST_F(BadSaves, DamagedSettingsAndPreferencesAreKeptAside) {
    const std::pair<std::string_view, std::string_view> files[] = {
        {SettingsManager::FileName, R"({"FirstStartDifficultySet": 1, "VolumeSound": 0.)"},
        {SettingsManager::FileName, R"({"FirstStartDifficultySet": 1, "Width": [1280]})"},
        {"preferences.json", R"({"AutoShoot_0": 1, "Highscore": {"best": 5}})"}};
    for (const auto& [name, text] : files) {
        SCOPED_TRACE(text);
        ASSERT_TRUE(FileSystem::Instance()->WriteAtomically(name, text));
        Game.Logged.Clear();
        Game.Restart();
        ASSERT_TRUE(Game.EnterGame());
        EXPECT_TRUE(Game.Logged.Contains(fmt::format("{} as it was before loading is kept as", name)));
        std::string copy;
        for (int number = 1; FileSystem::Instance()->Exists(fmt::format("{}.damaged-{}", name, number)); ++number)
            copy = *FileSystem::Instance()->Read(fmt::format("{}.damaged-{}", name, number));
        EXPECT_EQ(copy, text);
    }
    EXPECT_TRUE(Game.Logged.Contains("Highscore was dropped"));
}

TEST_F(BadSaves, WholeNumbersBeyondWhatADoubleHoldsComeBackWhole) {
    constexpr std::string_view Big = "9007199254740993";
    ASSERT_TRUE(FileSystem::Instance()->WriteAtomically(
        SettingsManager::FileName, fmt::format(R"({{"FirstStartDifficultySet": 1, "big": {}}})", Big)));
    ASSERT_TRUE(FileSystem::Instance()->WriteAtomically("preferences.json", fmt::format(R"({{"big": {}}})", Big)));
    PlayWith(Edited(R"("_chestCount":0)", fmt::format(R"("_chestCount":{})", Big)));
    // Each file is written once more: the settings on a change, the preferences on leaving, the save between fights.
    SettingsManager::VolumeSound().Change(0.25f);
    Game.Restart();
    ASSERT_TRUE(Game.FinishLoading());
    Save().Save();
    EXPECT_EQ(Save().ChestCount, 9007199254740993);
    for (const std::string_view name : {SettingsManager::FileName, "preferences.json"}) {
        const std::string written = FileSystem::Instance()->Read(name).value_or("");
        EXPECT_NE(written.find(fmt::format(R"("big": {})", Big)), written.npos) << written;
    }
    const std::string save = SaveFile(false).Read().Text.value_or("");
    EXPECT_NE(save.find(fmt::format(R"("_chestCount":{})", Big)), save.npos);
    EXPECT_FALSE(Game.Logged.Contains("is kept as"));
}

/// Replaces one value of a JSON text, whatever its kind, by one of the wrong type or far out of range.
void SpoilValue(std::string& text, RandomGenerator& dice) {
    constexpr std::array Values{"-1",
                                "-2147483648",
                                "2147483647",
                                "99",
                                "1e38",
                                "-1e38",
                                "0.5",
                                "0",
                                "null",
                                "true",
                                "\"text\"",
                                "\"\"",
                                "[]",
                                "{}",
                                "[-7, 99]",
                                "1861.5",
                                "2147483648",
                                "9223372036854775807",
                                "-9223372036854775809",
                                "9007199254740993",
                                "1e400",
                                "-1.0",
                                "-1e0",
                                "\"-1\"",
                                "8"};
    // A save's own fields stand at its two ends, around thousands of the bosses'.
    const size_t reach = std::min<size_t>(dice.Value() < 0.5f ? 6000 : text.size(), text.size());
    const size_t offset = dice.Index(reach);
    const size_t colon = text.find(':', dice.Value() < 0.5f ? offset : text.size() - 1 - offset);
    if (colon == text.npos)
        return;
    size_t end = colon + 1;
    for (int depth = 0; end < text.size() && (depth > 0 || !std::strchr(",}", text[end])); ++end)
        depth += (text[end] == '{' || text[end] == '[') - (text[end] == '}' || text[end] == ']');
    text.replace(colon + 1, end - colon - 1, Values[dice.Index(Values.size())]);
}

/// The text of the list entry that begins at `begin`.
std::string_view EntryAt(std::string_view text, size_t begin) {
    size_t end = begin;
    for (int depth = 0; end < text.size() && (depth > 0 || !std::strchr(",]", text[end])); ++end)
        depth += (text[end] == '{' || text[end] == '[') - (text[end] == '}' || text[end] == ']');
    return text.substr(begin, end - begin);
}

/// Lengthens a list: with repeats of its first entry, or with offers that no game has.
void LengthenList(std::string& text, RandomGenerator& dice) {
    constexpr std::array Lists{R"("_upperLinks":[)",
                               R"("_selectionsCharacterModules":[)",
                               R"("_selectionsItems":[)",
                               R"("_bossDatas":[)",
                               R"("Nodes":[)",
                               R"("_levelMapNodes":[)"};
    const std::string_view list = Lists[dice.Index(Lists.size())];
    size_t place = text.find(list);
    for (int skip = dice.Range(0, 20); skip > 0 && text.find(list, place + 1) != text.npos; --skip)
        place = text.find(list, place + 1);
    if (place == text.npos)
        return;
    const bool isLinks = list == Lists[0];
    const size_t begin = place + list.size();
    std::string entry(EntryAt(text, begin));
    if (entry.empty() || dice.Value() < 0.3f)
        entry = isLinks ? std::to_string(dice.Range(-1, 5)) : R"({"_configGUID":"x","_isUpgraded":false})";
    std::string entries;
    for (int count = isLinks ? 100'000 : dice.Range(6, 200); count > 0; --count)
        entries += entry + ",";
    if (text[begin] == ']')
        entries.pop_back();
    text.insert(begin, entries);
}

/// Names a key of an object once more, after its value, with another value. Whether it found a key.
bool RepeatKey(std::string& text, RandomGenerator& dice) {
    constexpr std::array Values{"0", "99", "null", "\"\"", "[]", "{}"};
    for (int attempt = 0; attempt < 100; ++attempt) {
        // A key ends in a quote and a colon; a text that holds them has the quote escaped.
        const size_t colon = text.find(':', dice.Index(text.size()));
        if (colon == text.npos || colon < 3 || text[colon - 1] != '"' || text[colon - 2] == '\\')
            continue;
        const size_t open = text.rfind('"', colon - 2);
        if (open == text.npos || open == 0 || text[open - 1] == '\\')
            continue;
        size_t end = colon + 1;
        for (int depth = 0; end < text.size() && (depth > 0 || !std::strchr(",}", text[end])); ++end)
            depth += (text[end] == '{' || text[end] == '[') - (text[end] == '}' || text[end] == ']');
        text.insert(end, fmt::format(",{}:{}", text.substr(open, colon - open), Values[dice.Index(Values.size())]));
        return true;
    }
    return false;
}

/// Rewrites where a save's run stands: leaves out the keys that say so, or gives them a form that reads as no run, or a
/// level that the run's path has not reached; or keeps only the currencies, or leaves out the map.
void SpoilRunPlace(std::string& text, RandomGenerator& dice) {
    auto save = nlohmann::ordered_json::parse(text, nullptr, false);
    if (!save.is_object())
        return;
    // A form that the writer would not keep stands in as a number first.
    constexpr int Placeholder = 1'234'567'890;
    constexpr std::array Forms{"", "-1", "-1.0", "-1e0", "null", "\"-1\"", "8", "keep"};
    std::vector<std::pair<std::string, std::string>> forms;
    const float kind = dice.Value();
    if (kind < 0.15f) {
        save = {{"_experience", save.value("_experience", 0)}, {"_scrap", save.value("_scrap", 0)}};
    } else if (kind < 0.25f) {
        save.erase("_levelMapNodes");
    } else {
        for (const std::string key : {"_level", "_index"}) {
            const std::string form = Forms[dice.Index(Forms.size())];
            if (form.empty()) {
                save.erase(key);
            } else if (form != "keep") {
                save[key] = Placeholder;
                forms.emplace_back(fmt::format(R"("{}":{})", key, Placeholder), fmt::format(R"("{}":{})", key, form));
            }
        }
    }
    text = save.dump();
    for (const auto& [placeholder, form] : forms)
        text.replace(text.find(placeholder), placeholder.size(), form);
}

/// Writes a damaged copy of a text: with spoilt values or a repeated key, cut short, with a flipped bit, with long
/// lists, or, for a save, with its run's place spoilt. `isRepeated` learns whether a key was repeated.
void WriteDamaged(std::string_view name, std::string text, RandomGenerator& dice, bool* isRepeated = nullptr) {
    const int kind = dice.Range(0, name == SaveFile::FILE_NAME ? 13 : 10);
    if (kind >= 10)
        SpoilRunPlace(text, dice);
    for (int count = kind >= 2 && kind < 8 ? dice.Range(1, 6) : 0; count > 0; --count)
        SpoilValue(text, dice);
    const bool repeats = kind >= 2 && kind < 8 && dice.Value() < 0.3f && RepeatKey(text, dice);
    if (isRepeated)
        *isRepeated = repeats;
    if (kind >= 8)
        LengthenList(text, dice);
    std::string bytes;
    for (const char letter : text)
        bytes += name == SaveFile::FILE_NAME ? std::string{letter, '\0'} : std::string{letter};
    if (kind == 0)
        bytes.resize(dice.Index(bytes.size()));
    if (kind == 1) {
        const int bit = dice.Range(0, 8);
        bytes[dice.Index(bytes.size())] ^= static_cast<char>(1 << bit);
    }
    ASSERT_TRUE(FileSystem::Instance()->WriteAtomically(name, bytes));
}

/// The files that a running game writes.
constexpr std::array<std::string_view, 3> WrittenInPlay{SaveFile::FILE_NAME, SettingsManager::FileName,
                                                        "preferences.json"};

/// Has the game change what one of its files holds and write it at once, as it does in play.
void WriteInPlay(std::string_view name) {
    if (name == SaveFile::FILE_NAME) {
        PlayerManager::Instance()->AddScrap(1);
        PlayerManager::SaveData().Save();
    } else if (name == SettingsManager::FileName) {
        SettingsManager::VolumeSound().Change(SettingsManager::VolumeSound() == 0.25f ? 0.5f : 0.25f);
    } else {
        Preferences& preferences = *Preferences::Instance();
        preferences.SetString("hints.written", preferences.GetString("hints.written") == "a" ? "b" : "a");
        preferences.Save();
    }
}

/// The names that files are made under, as the disk sees them. Any thread may make one.
class MadeNames {
public:
    FileSystem::FaultHook Hook() {
        return [this](FileOperation step, std::string_view name) {
            const std::scoped_lock lock(_mutex);
            if (step == FileOperation::Create)
                _names.emplace_back(name);
            return false;
        };
    }

    /// The name that the last write of a file went through.
    std::string Newest(std::string_view file) const {
        const std::scoped_lock lock(_mutex);
        const auto found = std::ranges::find_if(_names.rbegin(), _names.rend(),
                                                [&](const std::string& name) { return name.starts_with(file); });
        return found == _names.rend() ? std::string() : *found;
    }

private:
    mutable std::mutex _mutex;
    std::vector<std::string> _names;
};

/// Plants a named pipe, a link to a device or to nowhere, or a folder with a file in it.
void PlantNoFile(const std::string& path, RandomGenerator& dice) {
    switch (dice.Index(4)) {
    case 0: ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); break;
    case 1: std::filesystem::create_symlink("/dev/zero", path); break;
    case 2: std::filesystem::create_symlink("nowhere", path); break;
    default: std::filesystem::create_directories(path + "/x");
    }
}

/// While the game runs, removes its lock file, or puts what is no file in a file's place or under the names that
/// writes of it go through, then has every file written. The claim holds, and what was put there is left alone.
void DisturbInPlay(TestApplication& game, RandomGenerator& dice, const MadeNames& made) {
    const FileSystem& disk = *FileSystem::Instance();
    const std::string_view name = WrittenInPlay[dice.Index(WrittenInPlay.size())];
    const float kind = dice.Value();
    if (kind < 0.3f) {
        std::filesystem::remove(disk.PathOf(".lock"));
        EXPECT_TRUE(FolderLock(game.DataFolder()).IsInUse());
        return;
    }
    const bool isInPlace = kind < 0.65f;
    std::vector<std::string> planted;
    if (isInPlace) {
        planted.push_back(disk.PathOf(name));
    } else {
        // A store that could not be read at the start writes nothing, and has no newest name.
        WriteInPlay(name);
        planted.push_back(disk.PathOf(fmt::format("{}.tmp", name)));
        if (const std::string newest = made.Newest(name); !newest.empty())
            planted.push_back(disk.PathOf(newest));
    }
    std::vector<std::filesystem::file_type> types;
    for (const std::string& path : planted) {
        std::filesystem::remove(path);
        PlantNoFile(path, dice);
        types.push_back(std::filesystem::symlink_status(path).type());
    }
    game.Logged.Clear();
    for (const std::string_view written : WrittenInPlay)
        WriteInPlay(written);
    for (size_t i = 0; i < planted.size(); ++i)
        EXPECT_EQ(std::filesystem::symlink_status(planted[i]).type(), types[i]) << planted[i];
    if (isInPlace) {
        // A store that could not be read at the start does not even try.
        EXPECT_TRUE(game.Logged.Contains("not written over"));
        EXPECT_TRUE(game.Logged.Contains(name == SaveFile::FILE_NAME ? "Saving failed" : "Could not write"));
    } else {
        const std::string path = disk.PathOf(name);
        EXPECT_FALSE(game.Logged.Contains(fmt::format("Saving failed: {}", path)));
        EXPECT_FALSE(game.Logged.Contains(fmt::format("Could not write {}", path)));
    }
    for (const std::string& path : planted)
        std::filesystem::remove_all(path);
}

TEST(DamagedFiles, WhatIsPutInAFilesPlaceOrUnderItsTemporaryNameInPlayIsLeftAlone) {
    MadeNames made;
    ApplicationOptions options;
    options.Engine.FileFault = made.Hook();
    TestApplication game(options);
    ASSERT_TRUE(game.EnterGame());
    const FileSystem& disk = *FileSystem::Instance();
    for (const std::string_view name : WrittenInPlay) {
        SCOPED_TRACE(name);
        const std::string path = disk.PathOf(name);
        // Something put in the file's place fails the write, and is left there. Once it has gone, the next one writes.
        std::filesystem::remove(path);
        ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
        game.Logged.Clear();
        WriteInPlay(name);
        EXPECT_TRUE(
            game.Logged.Contains(fmt::format("{} is a named pipe: it is left as it is, and not written over", path)));
        EXPECT_TRUE(game.Logged.Contains(name == SaveFile::FILE_NAME ? "Saving failed" : "Could not write"));
        EXPECT_EQ(std::filesystem::symlink_status(path).type(), std::filesystem::file_type::fifo);
        std::filesystem::remove(path);
        WriteInPlay(name);
        ASSERT_TRUE(disk.Read(name));

        // A folder under the name that writes used to go through, or under the one that the last write went through,
        // stops no write and is left there.
        const std::string temporaries[] = {fmt::format("{}.tmp", name), made.Newest(name)};
        for (const std::string& temporary : temporaries)
            std::filesystem::create_directories(disk.PathOf(temporary) + "/x");
        const auto before = disk.Read(name);
        game.Logged.Clear();
        WriteInPlay(name);
        EXPECT_TRUE(disk.Read(name) != before);
        EXPECT_TRUE(game.Logged.Errors.empty());
        for (const std::string& temporary : temporaries)
            EXPECT_TRUE(std::filesystem::exists(disk.PathOf(temporary) + "/x")) << temporary;
    }
}

/// The names in the data folder that writes of its files go through, with what stands under each.
std::map<std::string, std::filesystem::file_type> Temporaries(const std::string& folder) {
    std::map<std::string, std::filesystem::file_type> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename();
        if (std::ranges::any_of(WrittenInPlay, [&](std::string_view file) {
                return name.starts_with(fmt::format("{}.tmp-", file)) ||
                       (name.starts_with(fmt::format("{}.damaged-", file)) && name.find(".tmp-") != name.npos);
            }))
            found.emplace(name, entry.symlink_status().type());
    }
    return found;
}

/// The names in a folder.
std::set<std::string> NamesIn(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename());
    return names;
}

/// Has every file written, and tells whether each write succeeded.
void ExpectEveryFileWritten(TestApplication& game, std::string_view folder) {
    game.Logged.Clear();
    for (const std::string_view name : WrittenInPlay) {
        const auto before = ReadWholeFile(fmt::format("{}/{}", folder, name));
        WriteInPlay(name);
        EXPECT_NE(ReadWholeFile(fmt::format("{}/{}", folder, name)), before) << name;
    }
    EXPECT_EQ(game.Logged.Errors, std::vector<std::string>());
}

TEST(DamagedFiles, LeftoversOfWritesKilledBeforeTheirEndAreRemovedAtTheNextStart) {
    using enum std::filesystem::file_type;
    const TemporaryFolder folder;
    // As many as a write tries, beside each file and beside a kept copy of it.
    for (const std::string_view name : WrittenInPlay) {
        for (int number = 1; number <= 1000; ++number)
            std::ofstream(fmt::format("{}/{}.tmp-{}", folder.Path(), name, number)) << "half of a write";
        std::ofstream(fmt::format("{}/{}.damaged-1.tmp-1", folder.Path(), name)) << "half of a copy";
    }
    // What is no file under such a name was put there by someone else.
    const std::string victim = folder.Path() + "/victim";
    std::ofstream(victim) << "untouched";
    const std::map<std::string, std::filesystem::file_type> planted{
        {"save.dat.tmp-1", directory}, {"settings.dat.tmp-2", symlink}, {"preferences.json.tmp-1000", fifo}};
    for (const auto& [name, type] : planted) {
        const std::string path = fmt::format("{}/{}", folder.Path(), name);
        std::filesystem::remove(path);
        if (type == directory)
            std::filesystem::create_directories(path + "/x");
        else if (type == symlink)
            std::filesystem::create_symlink(victim, path);
        else
            ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    }

    ApplicationOptions options;
    options.Engine.DataFolder = folder.Path();
    TestApplication game(options);
    ASSERT_TRUE(game.EnterGame());
    ASSERT_TRUE(game.StepUntil([] { return !PlayerManager::SaveData().IsSaving(); }));
    EXPECT_EQ(Temporaries(folder.Path()), planted);
    for (const auto& [name, type] : planted)
        EXPECT_TRUE(game.Logged.Contains(fmt::format("{}/{} is {}, where a write of the game leaves its temporary file",
                                                     folder.Path(), name,
                                                     type == directory ? "a folder"
                                                     : type == symlink ? "a link"
                                                                       : "a named pipe")));
    ExpectEveryFileWritten(game, folder.Path());
    EXPECT_EQ(ReadWholeFile(victim), "untouched");
}

TEST(DamagedFiles, AGameWritesOnlyInTheFolderItClaimedWhereverItGoes) {
    const TemporaryFolder parent;
    const std::string data = parent.Path() + "/data";
    const std::string moved = parent.Path() + "/moved";
    ApplicationOptions options;
    options.Engine.DataFolder = data;
    TestApplication game(options);
    ASSERT_TRUE(game.EnterGame());

    // Moved, the folder is still the game's; a second copy started on the old name has the new folder there to itself.
    std::filesystem::rename(data, moved);
    const FolderLock second(data);
    ASSERT_EQ(second.State(), FolderLock::Claim::Held);
    ExpectEveryFileWritten(game, moved);
    const std::set<std::string> alone{".lock"};
    EXPECT_EQ(NamesIn(data), alone);

    // Removed and made again, the folder is another, and another copy's: the game's saves fail, and say why.
    std::filesystem::remove_all(moved);
    std::filesystem::create_directory(moved);
    const FolderLock third(moved);
    ASSERT_EQ(third.State(), FolderLock::Claim::Held);
    game.Logged.Clear();
    for (const std::string_view name : WrittenInPlay)
        WriteInPlay(name);
    EXPECT_TRUE(game.Logged.Contains("Saving failed"));
    EXPECT_TRUE(game.Logged.Contains(fmt::format("Could not write {}/{}", data, SettingsManager::FileName)));
    EXPECT_TRUE(game.Logged.Contains(fmt::format("Could not write {}/preferences.json", data)));
    EXPECT_TRUE(game.Logged.Contains(fmt::format("the data folder {} was removed while the game ran", data)));
    EXPECT_EQ(NamesIn(moved), alone);
    EXPECT_EQ(NamesIn(data), alone);
}

/// Plants a link where the game last wrote its temporary file, or puts in place of the file a link that leads nowhere,
/// a named pipe or a link to a device that never ends. Gives what now stands in the file's place.
std::filesystem::file_type PlantLink(std::string_view name, RandomGenerator& dice, const MadeNames& made) {
    const FileSystem& files = *FileSystem::Instance();
    const float kind = dice.Value();
    if (kind < 0.4f) {
        EXPECT_TRUE(files.WriteAtomically("victim", "untouched"));
        const std::string temporary = made.Newest(name);
        std::filesystem::create_symlink(files.PathOf("victim"),
                                        files.PathOf(temporary.empty() ? fmt::format("{}.tmp", name) : temporary));
    } else {
        files.Remove(name);
        if (kind < 0.6f)
            std::filesystem::create_symlink("nowhere", files.PathOf(name));
        else if (kind < 0.8f)
            mkfifo(files.PathOf(name).c_str(), 0600);
        else
            std::filesystem::create_symlink("/dev/zero", files.PathOf(name));
    }
    return std::filesystem::symlink_status(files.PathOf(name)).type();
}

/// Whether any of the kept copies of a file holds these bytes.
bool IsKept(std::string_view name, const std::string& bytes) {
    for (int number = 1; FileSystem::Instance()->Exists(fmt::format("{}.damaged-{}", name, number)); ++number)
        if (FileSystem::Instance()->Read(fmt::format("{}.damaged-{}", name, number)) == bytes)
            return true;
    return false;
}

TEST_F(BadSaves, SettingsAndPreferencesNameARepeatedKeyOrWhyTheyAreRefused) {
    const std::tuple<std::string_view, std::string_view, std::string_view> files[] = {
        {SettingsManager::FileName,
         R"({"FirstStartDifficultySet": 1, "DifficultySetting": "Hard", "FirstStartDifficultySet": 0})",
         "settings.dat: FirstStartDifficultySet is given more than once"},
        {SettingsManager::FileName, R"({"FirstStartDifficultySet": 1, "VolumeSound": 1e400})",
         "is damaged: every value in it takes its default; the reader stops at line 1, column 51: number overflow"},
        {"preferences.json", R"({"AutoShoot_0": 1, "AutoShoot_0": 0})",
         "preferences.json: AutoShoot_0 is given more than once"},
        {"preferences.json", R"({"hints.a": "\ud800"})", "must be followed by U+DC00..U+DFFF"}};
    for (const auto& [name, text, logged] : files) {
        SCOPED_TRACE(text);
        ASSERT_TRUE(FileSystem::Instance()->WriteAtomically(name, text));
        Game.Logged.Clear();
        Game.Restart();
        ASSERT_TRUE(Game.EnterGame());
        EXPECT_TRUE(Game.Logged.Contains(logged)) << logged;
        EXPECT_TRUE(Game.Logged.Contains(fmt::format("{} as it was before loading is kept as", name)));
        EXPECT_TRUE(IsKept(name, std::string(text)));
    }
}

/// What of a run the bytes of a save hold: its level, scrap and map, as far as they name them. None when they hold no
/// save, or say that the run ended as the game writes that: `_level` and `_index` both the whole number -1.
std::optional<nlohmann::json> RunIn(std::string_view bytes) {
    std::string text;
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        if (bytes[i + 1] != '\0')
            return std::nullopt;
        text += bytes[i];
    }
    const auto save = nlohmann::json::parse(text, nullptr, false);
    if (!save.is_object())
        return std::nullopt;
    const auto isNone = [&](const char* key) {
        return save.contains(key) && save[key].is_number_integer() && save[key] == -1;
    };
    if (isNone("_level") && isNone("_index"))
        return std::nullopt;
    nlohmann::json run = nlohmann::json::object();
    for (const char* key : {"_level", "_scrap", "_levelMapNodes"})
        if (save.contains(key))
            run[key] = save[key];
    return run;
}

/// A whole number that a double would round.
bool IsBeyondADouble(const nlohmann::json& value) {
    constexpr uint64_t Exact = uint64_t{1} << 53;
    if (value.is_number_unsigned())
        return value.get<uint64_t>() > Exact;
    return value.is_number_integer() &&
           (value.get<int64_t>() > int64_t{Exact} || value.get<int64_t>() < -int64_t{Exact});
}

int NumberFromEnvironment(const char* name, int otherwise) {
    const char* text = std::getenv(name);
    return text ? std::atoi(text) : otherwise;
}

/// Leaves for the next start, at times, what writes killed before their end leave beside each file, as many as a write
/// tries or fewer, and what is no file under such a name. Draws from its own generator, so that the rest of the sweep
/// draws as it would without it. Gives what is no file.
std::map<std::string, std::filesystem::file_type> LeaveLeftovers(const std::string& folder, int seed) {
    RandomGenerator dice(seed + 1'000'003);
    std::map<std::string, std::filesystem::file_type> planted;
    if (dice.Value() < 0.5f)
        return planted;
    // Only where nothing stands, as what the sweep put there stays.
    const auto isFree = [&](const std::string& name) {
        return std::filesystem::symlink_status(fmt::format("{}/{}", folder, name)).type() ==
               std::filesystem::file_type::not_found;
    };
    const auto leave = [&](const std::string& name) {
        if (isFree(name))
            std::ofstream(fmt::format("{}/{}", folder, name)) << "half of a write";
    };
    for (const std::string_view name : WrittenInPlay) {
        for (int number = dice.Value() < 0.2f ? 1000 : dice.Range(0, 30); number > 0; --number)
            leave(fmt::format("{}.tmp-{}", name, number));
        if (dice.Value() < 0.3f)
            leave(fmt::format("{}.damaged-1.tmp-{}", name, dice.Range(1, 5)));
    }
    const std::string name =
        fmt::format("{}.tmp-{}", WrittenInPlay[dice.Index(WrittenInPlay.size())], dice.Range(1, 1001));
    if (dice.Value() < 0.5f && isFree(name)) {
        PlantNoFile(fmt::format("{}/{}", folder, name), dice);
        planted.emplace(name, std::filesystem::symlink_status(fmt::format("{}/{}", folder, name)).type());
    }
    return planted;
}

/// Once the start has claimed the folder, no leftover is a regular file, and what is no file is left as it was.
void ExpectLeftoversRemoved(const std::string& folder,
                            const std::map<std::string, std::filesystem::file_type>& planted) {
    for (const auto& [name, type] : Temporaries(folder))
        EXPECT_NE(type, std::filesystem::file_type::regular) << name;
    for (const auto& [name, type] : planted) {
        EXPECT_EQ(std::filesystem::symlink_status(fmt::format("{}/{}", folder, name)).type(), type) << name;
        std::filesystem::remove_all(fmt::format("{}/{}", folder, name));
    }
}

/// In one round of four moves the data folder away while the game runs, and in another removes it and makes a new one
/// under its name; a second copy claims the name, and every file is written. The game writes only in the folder it
/// claimed: where it went, or nowhere.
void MoveOrRemakeInPlay(TestApplication& game, int seed) {
    if (seed % 2 == 0)
        return;
    const bool isRemoved = seed % 4 == 3;
    const std::string folder = game.DataFolder();
    const std::string moved = folder + "-moved";
    std::filesystem::rename(folder, moved);
    if (isRemoved)
        std::filesystem::remove_all(moved);
    {
        const FolderLock second(folder);
        EXPECT_EQ(second.State(), FolderLock::Claim::Held);
        game.Logged.Clear();
        for (const std::string_view name : WrittenInPlay)
            WriteInPlay(name);
        EXPECT_EQ(NamesIn(folder), std::set<std::string>{".lock"});
        if (isRemoved) {
            EXPECT_TRUE(game.Logged.Contains("Saving failed"));
        }
    }
    if (isRemoved) {
        // The new folder becomes the game's at its next start.
        game.ClaimAgain();
        return;
    }
    std::filesystem::remove_all(folder);
    std::filesystem::rename(moved, folder);
}

/// A longer search sets HALVORN_DAMAGE_FIRST and HALVORN_DAMAGE_COUNT.
TEST(DamagedFiles, TheGameStillReachesTheMenuAndAFight) {
    MadeNames made;
    ApplicationOptions options;
    options.Engine.FileFault = made.Hook();
    TestApplication game(options);
    ASSERT_TRUE(game.FinishLoading());
    TestApplication::SelectFirstFight();
    // Scrap that a new run would not give.
    PlayerManager::Instance()->AddScrap(7511);
    PlayerManager::Instance()->CreateShopList(false, false);
    const std::string settings = R"({"FirstStartDifficultySet":1,"Width":1280,"Height":720,"Difficulty":"Normal",
        "UIScaling":1,"UIFingerSize":1,"ScreenShakePower":1,"ScreenTintPower":1,"PropsQuality":1,"BloodColor":1,
        "UseTouchUI":0,"UseInputUI":1,"UseReload":1,"VolumeUI":1,"TargetFrameRate":"x","Input_0":"{\"bindings\":[]}"})";
    const std::pair<std::string_view, std::string> files[] = {
        {SaveFile::FILE_NAME, *SaveFile(false).Read().Text},
        {"settings.dat", settings},
        {"preferences.json", R"({"AutoShoot_0":1,"Highscore":5,"hints.a":"2020-01-01 10:00:00"})"}};

    const int first = NumberFromEnvironment("HALVORN_DAMAGE_FIRST", 0);
    for (int seed = first; seed < first + NumberFromEnvironment("HALVORN_DAMAGE_COUNT", 6); ++seed) {
        SCOPED_TRACE(seed);
        game.Restart();
        RandomGenerator dice(seed);
        std::vector<std::optional<std::string>> written;
        std::array<bool, std::size(files)> isRepeated{};
        for (size_t i = 0; i < std::size(files); ++i) {
            WriteDamaged(files[i].first, files[i].second, dice, &isRepeated[i]);
            written.push_back(FileSystem::Instance()->Read(files[i].first));
        }
        const bool isLinked = dice.Value() < 0.1f;
        std::string_view planted;
        std::filesystem::file_type plantedType{};
        if (isLinked) {
            planted = files[dice.Index(std::size(files))].first;
            plantedType = PlantLink(planted, dice, made);
        }
        const auto leftovers = LeaveLeftovers(game.DataFolder(), seed);
        game.Logged.Clear();
        game.Restart();
        ASSERT_TRUE(game.FinishLoading());
        ASSERT_TRUE(game.StepUntil([] { return !PlayerManager::SaveData().IsSaving(); }));
        ExpectLeftoversRemoved(game.DataFolder(), leftovers);
        const nlohmann::json loaded = nlohmann::json::parse(RecordText::Write(PlayerManager::SaveData()));
        // The run goes on from a node that a cleared one leads to.
        const SaveData& save = PlayerManager::SaveData();
        const auto isReached = [&](const MapNode& node) { return save.IsParent(save.Level, node.Index); };
        EXPECT_TRUE(save.Level == 0 || std::ranges::any_of(save.LevelMapNodes.at(save.Level).Nodes, isReached))
            << "level " << save.Level;
        if (PlayerManager::SaveData().Level > 0)
            LevelManager::Instance()->Select(0);
        ASSERT_TRUE(game.EnterGame());
        game.Step(10);
        EXPECT_FALSE(game.Logged.Contains("Exception in"));
        // Both stores are written once more.
        for (PreferenceStore* store :
             {&SettingsManager::Store(), static_cast<PreferenceStore*>(Preferences::Instance())}) {
            store->SetInt("sweep", seed);
            store->Save();
        }
        // Whatever loading dropped or reset is kept as it was.
        const auto logged = [&](std::initializer_list<std::string_view> texts) {
            return std::ranges::any_of(texts, [&](std::string_view text) { return game.Logged.Contains(text); });
        };
        const auto isStorable = [](const nlohmann::json& value) {
            return value.is_boolean() || value.is_number() || value.is_string();
        };
        for (size_t i = 0; i < std::size(files) && !isLinked; ++i) {
            const std::string_view name = files[i].first;
            bool isLost = false;
            if (name == SaveFile::FILE_NAME) {
                isLost = logged({"Reverting to default!", "Reseting game!", "Fixing broken", "save.dat: ", "Reseting"});
                // A run that the game does not go on with is lost, whatever the log says.
                const nlohmann::json run =
                    written[i] ? RunIn(*written[i]).value_or(nlohmann::json::object()) : nlohmann::json::object();
                for (const auto& [key, value] : run.items())
                    isLost |= !loaded.contains(key) || loaded[key] != value;
            } else if (written[i]) {
                const auto json = nlohmann::json::parse(*written[i], nullptr, false);
                isLost = !json.is_object() || !std::ranges::all_of(json, isStorable) ||
                         (name == SettingsManager::FileName && logged({"The setting "}));
                // Unless the file is kept, a whole number in it is written back as it was. The test application
                // sets one key itself, unread, to pass the first start.
                const auto now = nlohmann::json::parse(FileSystem::Instance()->Read(name).value_or(""), nullptr, false);
                for (const auto& [key, value] : json.items()) {
                    if (json.is_object() && IsBeyondADouble(value) && now.is_object() && now.contains(key) &&
                        now[key] != value && key != Constants::Prefs_FirstStartDifficultySet) {
                        EXPECT_TRUE(IsKept(name, *written[i])) << name << ": " << key << " is now " << now[key];
                    }
                }
            }
            if (written[i] && (isLost || isRepeated[i])) {
                EXPECT_TRUE(IsKept(name, *written[i])) << name;
            }
        }
        if (FileSystem::Instance()->Exists("victim")) {
            EXPECT_EQ(FileSystem::Instance()->Read("victim"), "untouched");
        }
        // What stands in a file's place is never written over.
        if (isLinked) {
            EXPECT_EQ(std::filesystem::symlink_status(FileSystem::Instance()->PathOf(planted)).type(), plantedType);
        }
        DisturbInPlay(game, dice, made);
        for (const auto& [name, text] : files) {
            if (!FileSystem::Instance()->Read(name))
                FileSystem::Instance()->Remove(name);
        }
        MoveOrRemakeInPlay(game, seed);
    }
}

} // namespace
} // namespace halvorn
