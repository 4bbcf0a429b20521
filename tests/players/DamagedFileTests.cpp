#include "core/settings/SettingsManager.h"
#include "engine/assets/RecordText.h"
#include "engine/base/Profiler.h"
#include "engine/math/Random.h"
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
        EXPECT_EQ(file.Read(), "old");
    }
    file.WriteAsync("new");
    EXPECT_EQ(file.Read(), "new");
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

TEST_F(BadSaves, RepeatedLinksAreDroppedQuickly) {
    // The yardstick is a start on a save as long, whose numbers lie in a field that no game of ours knows: it is read,
    // checked and kept aside alike, but names no link. Work that grows with the links takes about as long as that,
    // and work that grows with their square, some 10^12 steps, takes dozens of times as long. The two starts are
    // timed alike, so a slow build or a busy machine slows both.
    constexpr int Repeats = 1'000'000;
    constexpr double MostTimesAsLong = 5;
    const std::vector<int> links = Save().LevelMapNodes[0].Nodes[0].UpperLinks;
    std::string repeats;
    for (int i = 0; i < Repeats; ++i)
        repeats += fmt::format("{},", links[0]);
    const std::string alike = Edited(R"("_scrap":)", "\"_future\":[" + repeats + "0],\"_scrap\":");
    const std::string text = Edited(R"("_upperLinks":[)", "\"_upperLinks\":[" + repeats);
    const auto timedStart = [this](std::string save) {
        SaveFile(false).WriteAsync(std::move(save));
        const Stopwatch start;
        Game.Restart();
        EXPECT_TRUE(Game.FinishLoading());
        return start.Milliseconds();
    };
    const double alikeMilliseconds = timedStart(alike);
    Game.Logged.Clear();
    EXPECT_LT(timedStart(text), MostTimesAsLong * alikeMilliseconds);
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
    const std::tuple<std::function<std::vector<Json*>(Json&)>, std::string_view, std::function<AbstractPlayerData*()>>
        builds[] = {
            {otherBosses, "boss 0", fought}, {finalBoss, "boss 0", winner}, {firstPlayer, "player slot 0", player}};
    for (const auto& [whose, name, repaired] : builds) {
        for (const std::string_view guid : {"modules/legs/nope", "", "modules/heads/tinker"}) {
            SCOPED_TRACE(fmt::format("{} with legs \"{}\"", name, guid));
            Json save = clean;
            for (Json* build : whose(save))
                (*build)["_equipment"][LegsSlot]["_configGUID"] = guid;
            const std::string text = save.dump();
            PlayWith(text);
            EXPECT_TRUE(Game.Logged.Contains("Equipment of type Legs failed to initialize. Reverting to default!"));
            if (name.starts_with("boss")) {
                EXPECT_TRUE(Game.Logged.Contains(fmt::format(R"(save.dat: the Legs of {} was "{}")", name, guid)));
            }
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
                                "1e400"};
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

/// Writes a damaged copy of a text: with spoilt values or a repeated key, cut short, with a flipped bit, or with long
/// lists. `isRepeated` learns whether a key was repeated.
void WriteDamaged(std::string_view name, std::string text, RandomGenerator& dice, bool* isRepeated = nullptr) {
    const int kind = dice.Range(0, 10);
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

/// Plants a link where the game writes its temporary file, or puts in place of the file a link that leads nowhere, a
/// named pipe or a link to a device that never ends. Gives what now stands in the file's place.
std::filesystem::file_type PlantLink(std::string_view name, RandomGenerator& dice) {
    const FileSystem& files = *FileSystem::Instance();
    const float kind = dice.Value();
    if (kind < 0.4f) {
        EXPECT_TRUE(files.WriteAtomically("victim", "untouched"));
        std::filesystem::create_symlink(files.PathOf("victim"), files.PathOf(fmt::format("{}.tmp", name)));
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

int NumberFromEnvironment(const char* name, int otherwise) {
    const char* text = std::getenv(name);
    return text ? std::atoi(text) : otherwise;
}

/// A longer search sets HALVORN_DAMAGE_FIRST and HALVORN_DAMAGE_COUNT.
TEST(DamagedFiles, TheGameStillReachesTheMenuAndAFight) {
    TestApplication game;
    ASSERT_TRUE(game.FinishLoading());
    TestApplication::SelectFirstFight();
    PlayerManager::Instance()->CreateShopList(false, false);
    const std::string settings = R"({"FirstStartDifficultySet":1,"Width":1280,"Height":720,"Difficulty":"Normal",
        "UIScaling":1,"UIFingerSize":1,"ScreenShakePower":1,"ScreenTintPower":1,"PropsQuality":1,"BloodColor":1,
        "UseTouchUI":0,"UseInputUI":1,"UseReload":1,"VolumeUI":1,"TargetFrameRate":"x","Input_0":"{\"bindings\":[]}"})";
    const std::pair<std::string_view, std::string> files[] = {
        {SaveFile::FILE_NAME, *SaveFile(false).Read()},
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
            plantedType = PlantLink(planted, dice);
        }
        game.Logged.Clear();
        game.Restart();
        ASSERT_TRUE(game.FinishLoading());
        if (PlayerManager::SaveData().Level > 0)
            LevelManager::Instance()->Select(0);
        ASSERT_TRUE(game.EnterGame());
        game.Step(10);
        EXPECT_FALSE(game.Logged.Contains("Exception in"));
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
            } else if (written[i]) {
                const auto json = nlohmann::json::parse(*written[i], nullptr, false);
                isLost = !json.is_object() || !std::ranges::all_of(json, isStorable) ||
                         (name == SettingsManager::FileName && logged({"The setting "}));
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
        for (const auto& [name, text] : files) {
            if (!FileSystem::Instance()->Read(name))
                FileSystem::Instance()->Remove(name);
        }
    }
}

} // namespace
} // namespace halvorn
