#include "core/settings/SettingsManager.h"
#include "engine/math/Random.h"
#include "engine/storage/PreferenceStore.h"
#include "levels/run/LevelManager.h"
#include "players/PlayerManager.h"
#include "players/SaveFile.h"
#include "support/TestApplication.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <cstring>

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

/// Replaces one value of a JSON text, whatever its kind, by one of the wrong type or far out of range.
void SpoilValue(std::string& text, RandomGenerator& dice) {
    constexpr std::array Values{"-1",   "-2147483648", "2147483647", "99",   "1e38", "-1e38", "0.5",     "0",
                                "null", "true",        "\"text\"",   "\"\"", "[]",   "{}",    "[-7, 99]"};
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

/// Writes a damaged copy of a text: with spoilt values, cut short, or with a flipped bit.
void WriteDamaged(std::string_view name, std::string text, RandomGenerator& dice) {
    const int kind = dice.Range(0, 8);
    for (int count = kind >= 2 ? dice.Range(1, 6) : 0; count > 0; --count)
        SpoilValue(text, dice);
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
        for (const auto& [name, text] : files)
            WriteDamaged(name, text, dice);
        game.Restart();
        game.Logged.Clear();
        ASSERT_TRUE(game.FinishLoading());
        if (PlayerManager::SaveData().Level > 0)
            LevelManager::Instance()->Select(0);
        ASSERT_TRUE(game.EnterGame());
        game.Step(10);
        EXPECT_FALSE(game.Logged.Contains("Exception in"));
    }
}

} // namespace
} // namespace halvorn
