/*
 * Checks what a save file brings back after a restart, whether it is whole, damaged or holds
 * things a player cannot have. The fixture turns the current record into text, may edit it, writes
 * it as the save file and restarts the application, which then loads it; the tests judge by the
 * log and the reloaded record. The last two use a SaveFile on a bare engine.
 */
#include "characters/CharacterFactory.h"
#include "characters/ModularCharacterController.h"
#include "core/loading/LoadingManager.h"
#include "engine/assets/RecordText.h"
#include "players/PlayerController.h"
#include "players/PlayerManager.h"
#include "players/SaveFile.h"
#include "support/TestApplication.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

namespace halvorn {
namespace {

struct Saving : testing::Test {
    TestApplication Game;

    void SetUp() override { ASSERT_TRUE(Game.FinishLoading()); }

    static SaveData& Save() { return PlayerManager::SaveData(); }
    static std::string Text() { return RecordText::Write(Save()); }

    void Restart() {
        Game.Restart();
        ASSERT_TRUE(Game.FinishLoading());
    }

    void RestartWith(std::string text) {
        // The SaveFile is destroyed at the end of this statement, before the restart loads what it
        // wrote.
        SaveFile(false).WriteAsync(std::move(text));
        Restart();
    }

    /// The record's text with the first `from` replaced.
    static std::string Edited(std::string_view from, std::string_view to) {
        std::string text = Text();
        // `from` must occur in the text: otherwise replace() throws std::out_of_range, so an edit
        // cannot silently miss.
        return text.replace(text.find(from), from.size(), to);
    }
};

TEST_F(Saving, ARunWithItsOffersSurvivesARestart) {
    PlayerManager::Instance()->AddScrap(77);
    Save().FirstPlayer().Equip(ItemInstance(Constants::FreeRerollItemGUID, true));
    PlayerManager::Instance()->CreateShopList(false, false);
    const std::string before = Text();
    // The file is UTF-16 with the low byte first. The length is given because the literal holds
    // zero bytes, and a view made without it would end at the first.
    EXPECT_TRUE(FileSystem::Instance()->Read("save.dat")->starts_with(std::string_view("{\0\"\0_\0e\0", 8)));
    Restart();
    EXPECT_EQ(Text(), before);
    EXPECT_EQ(PlayerManager::Instance()->GetRerollCostsReduction(), 2);
}

TEST_F(Saving, AnUnusableFileIsKeptAside) {
    RestartWith("");
    EXPECT_TRUE(Game.Logged.Contains("Save file is corrupted! Reverting to default!"));
    RestartWith(Text().substr(0, 500));
    EXPECT_TRUE(Game.Logged.Contains("Save file is empty! Reverting to default!"));
    // The second damaged file gets a number of its own; 500 characters of two bytes each make
    // 1000.
    EXPECT_EQ(FileSystem::Instance()->Read("save.dat.damaged-2")->size(), 1000u);
    EXPECT_EQ(Save().Level, 0);
}

TEST_F(Saving, ABrokenRunIsReplacedAndTheExperienceStays) {
    const std::pair<std::string_view, std::string_view> damages[] = {
        {R"("_level":0)", R"("_level":99)"},
        {R"("_nodeType":0)", R"("_nodeType":42)"},
        {R"("_upperLinks":[)", R"("_upperLinks":[9,)"},
        {R"("_bossDatas":[{"_index":0)", R"("_bossDatas":[{"_index":7)"}};
    Save().Experience = 123;
    for (const auto& [from, to] : damages) {
        Game.Logged.Clear();
        // Each round edits the fresh run that the round before left, so the damages do not add up,
        // while the experience set once is carried through them all.
        RestartWith(Edited(from, to));
        EXPECT_TRUE(Game.Logged.Contains("Save game corrupted! Reseting game!")) << to;
        EXPECT_EQ(Save().Level, 0);
        EXPECT_EQ(Save().Experience, 123);
    }
}

TEST_F(Saving, BrokenModulesBecomeDefaults) {
    Loadout& equipment = Save().FirstPlayer().Equipment();
    const Loadout defaults = equipment;
    equipment[ToIndex(EquipmentType::Head)] = CharacterModuleInstance("unknown");
    // Must come before the legs are cleared, so that the torso slot gets a known module of the
    // wrong kind.
    equipment[ToIndex(EquipmentType::Torso)] = equipment[ToIndex(EquipmentType::Legs)];
    equipment[ToIndex(EquipmentType::Legs)] = {};
    RestartWith(Text());
    for (int slot = 0; slot < EquipmentTypeCount; ++slot)
        EXPECT_EQ(Save().FirstPlayer().Equipment()[slot].GUID(), defaults[slot].GUID());
    EXPECT_NE(Save().FirstPlayer().CurrentInstance(), nullptr);
}

TEST_F(Saving, PerksThatWereNotEarnedAreTakenBack) {
    // Nothing has been earned to pay for these levels, and they are dropped altogether, not cut
    // down to what is affordable.
    Save().PerkLevels[ToIndex(PerkType::UnlockItemSpace)] = 1000;
    RestartWith(Text());
    EXPECT_EQ(PlayerManager::Instance()->GetActivePerkCount(), 0);
}

TEST_F(Saving, QuittingAfterTheLastFightKeepsTheWinnerButNotTheRun) {
    Save().Level = static_cast<int>(Save().LevelMapNodes.size()) - 1;
    Save().FirstPlayer().Points = 500;
    Save().FirstPlayer().Equipment()[ToIndex(EquipmentType::Torso)].Update();
    Save().FirstPlayer().Equip(ItemInstance(Constants::FreeRerollItemGUID));
    // Upgraded, unlike the first, so that the checks can tell that the trophy leg takes the first
    // slot and this item stays.
    Save().FirstPlayer().Equip(ItemInstance(Constants::FreeRerollItemGUID, true));
    Save().ArchivePlayerDatas(true);
    // The winner wears what the boss now wears, the leg in front, until the next run.
    const PlayerData& winner = Save().FirstPlayer();
    EXPECT_EQ(winner.Items()[0].GUID(), Constants::TrophyLegGUID);
    EXPECT_TRUE(winner.Items()[1].IsUpgraded());
    const BossData& winnersBoss = *Save().LevelMapNodes.back().Nodes[0].BossDatas[0];
    EXPECT_EQ(winnersBoss.ToString(), winner.ToString());
    Save().UpdateTrophyLeg();
    EXPECT_TRUE(Save().HasTrophyLeg());
    // The archived build still has the item whose place the leg takes on the winner.
    EXPECT_EQ(Save().PreviousPlayerDatas()->front().Items()[0].GUID(), Constants::FreeRerollItemGUID);
    Save().SaveAsync();
    Restart();
    EXPECT_EQ(Save().Level, 0);
    EXPECT_EQ(Save().HighScores[0].Points, 500);
    // Still empty, so loading the finished run has not recorded it a second time.
    EXPECT_EQ(Save().HighScores[1].Points, 0);
    const BossData& boss = *Save().LevelMapNodes.back().Nodes[0].BossDatas[0];
    EXPECT_TRUE(boss.Equipment(EquipmentType::Torso).IsUpgraded());
    EXPECT_EQ(boss.Items()[0].GUID(), Constants::TrophyLegGUID);
    EXPECT_TRUE(boss.Items()[1].IsUpgraded());
}

TEST_F(Saving, ARobotWithoutLegsStandsOnItsCharactersOwn) {
    PlayerData& player = Save().FirstPlayer();
    const std::string legs = player.Equipment(EquipmentType::Legs).GUID();
    for (const char* broken : {"", "unknown"}) {
        SCOPED_TRACE(broken);
        Game.Logged.Clear();
        player.Equipment()[ToIndex(EquipmentType::Legs)] = CharacterModuleInstance(broken);
        PlayerManager::Instance()->CreatePlayerInstance(player);
        const bool isEmpty = std::string_view(broken).empty();
        EXPECT_TRUE(Game.Logged.Contains(isEmpty ? "Legs are not initialized! fixed: True"
                                                 : "Legs are not initialized! fixed: False"));
        EXPECT_EQ(Game.Logged.Contains("Legs are rotten!"), isEmpty);
        // The call itself has already mended the record; the robot is looked at once the factory
        // has come to rest.
        EXPECT_EQ(player.Equipment(EquipmentType::Legs).GUID(), legs);
        ASSERT_TRUE(Game.StepUntil([] { return !CharacterFactory::Instance()->IsRunning(); }));
        ASSERT_NE(player.CurrentInstance(), nullptr);
        EXPECT_TRUE(player.CurrentInstance()->ModularCharacterController()->HasWeaponRight());
    }
}

TEST_F(Saving, NothingIsWrittenDuringAFight) {
    ASSERT_TRUE(Game.EnterGame());
    const auto before = FileSystem::Instance()->Read("save.dat");
    PlayerManager::Instance()->AddScrap(5);
    PlayerManager::Instance()->Save();
    EXPECT_EQ(FileSystem::Instance()->Read("save.dat"), before);
}

TEST(SaveFile, TheNewestTextReachesTheDiskAndNoneFollowsADeletion) {
    const TestEngine engine;
    {
        // Leaving the block destroys this file, after which the last of the 21 texts must be on
        // disk. The robot sign takes two UTF-16 units, so the round trip covers such pairs too.
        SaveFile file(true);
        for (int i = 0; i <= 20; ++i)
            file.WriteAsync(fmt::format("{} \U0001F916", i));
    }
    SaveFile file(true);
    EXPECT_EQ(file.Read().Text, "20 \U0001F916");
    // Even if this write is still pending when Delete() comes, it must not bring the file back.
    file.WriteAsync("late");
    EXPECT_TRUE(file.Delete());
    EXPECT_EQ(file.Read().Text, std::nullopt);
}

TEST(SaveFile, OneThatCannotBeReadIsNeverWrittenOver) {
    bool isReadable = true;
    // Captures the flag by reference, so that the test can switch the fault on and off while the
    // engine runs.
    const auto fault = [&](FileOperation step, std::string_view) { return step == FileOperation::Read && !isReadable; };
    const TestEngine engine(EngineOptions{.LoadsContentFolder = false, .FileFault = fault});
    SaveFile file(false);
    file.WriteAsync("precious");
    isReadable = false;
    EXPECT_EQ(file.Read().Text, std::nullopt);
    // The failed read above makes the file refuse this write; otherwise "default" would replace a
    // save that is unreadable just for now.
    file.WriteAsync("default");
    isReadable = true;
    EXPECT_EQ(file.Read().Text, "precious");
}

} // namespace
} // namespace halvorn
