#pragma once

#include "levels/run/MapNode.h"
#include "players/BossData.h"
#include "players/PlayerData.h"

#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <span>

namespace halvorn {

class SaveFile;
struct JsonScan;
struct RunMapRules;

/// The default build of each start character.
using DefaultLoadouts = std::array<Loadout, Constants::CharacterTypeCount>;

/// The plain values of the save record.
struct SavedProgress {
    /// Lasts across runs, and gives the player level.
    int Experience = 0;
    int Scrap = 0;
    /// Indexed by PerkType.
    std::array<int, PerkTypeCount> PerkLevels{};

    /// The current level of the run; -1 when there is no run.
    int Level = -1;
    /// The node that was won last.
    int Index = -1;
    RunMap LevelMapNodes;

    /// The current offer. An entry that was taken is an empty instance.
    std::vector<CharacterModuleInstance> SelectionsCharacterModules;
    std::vector<ItemInstance> SelectionsItems;
    /// Offers rolled at this node.
    int RerollCount = 0;
    /// The average price of the offer.
    int SelectionAverageValue = 0;
    /// Whether the upgrade offer has too few candidates to be rerolled.
    bool HideRefresh = false;

    /// A start character that was just unlocked, and whether it waits for the next run.
    StartCharacterType SelectedCharacterType = StartCharacterType::Pimsel;
    bool IsUnlockedNew = false;

    /// The first hint of each sequence that has not been followed to its end.
    int TutorialIndexMenu = 0;
    int TutorialIndexIngame = 0;
    /// The hints beyond that one that were followed while a hint put off by the hub's menu held the index back, in
    /// order. They are not shown again.
    std::vector<int> TutorialFollowedMenu;
    std::vector<int> TutorialFollowedIngame;
    bool HidePerkTutorial = false;

    /// Lifetime statistics.
    int64_t KillCount = 0;
    int64_t CollectedPickupCount = 0;
    int64_t CollectedScrapCount = 0;
    int64_t ChestCount = 0;
    float HealCount = 0;
};

/// Everything that lasts between levels and between starts of the game, and the operations that span its parts.
/// PlayerManager owns the one record.
class SaveData : public SavedProgress {
public:
    using PlayerSlots = std::array<PlayerData, Constants::MaximumPlayerCount>;
    static constexpr int HighScoreCount = 5;

    /// A record without a run.
    SaveData(SaveFile& file, const DefaultLoadouts& defaultEquipments, int startScrap);

    /// Always gives a usable record: a file that is of no use is set aside, and values out of range are brought back.
    /// Whenever anything that the file held is dropped or changed, the file is first kept aside, and each change is
    /// logged. `largestOffer` is the most entries that an offer screen shows.
    static std::unique_ptr<SaveData> Load(SaveFile& file, const DefaultLoadouts& defaultEquipments, int startScrap,
                                          int largestOffer);
    /// Keeps the file as it was loaded, before a repair changes what it held.
    void KeepAside();
    /// How the loaded file strays from the form that the game writes for no run, `_level` and `_index` both the whole
    /// number -1, such as "_level is missing". Empty when it does not, and for a record that no file gave.
    const std::string& NoRunProblem() const { return _noRunProblem; }
    /// The fields of the run's scrap and points that the loaded file left out, such as "_playerDatas[1]._points".
    const std::vector<std::string>& MissingRunFields() const { return _missingRunFields; }

    /// Returns once the file is written.
    void Save();
    /// Takes the state as it is now and returns at once.
    void SaveAsync();
    bool IsSaving() const;
    /// Deletes the file and forgets all progress. Gives whether there was a file.
    bool Delete(const DefaultLoadouts& defaultEquipments, int startScrap);

    /// Finds, or lets go of, the configurations of all four builds.
    void Initialize();
    /// Logs the modules that Initialize replaced in a build of this record, and first keeps the file as it was. A
    /// build that the record does not hold was never in the file, and is passed over.
    void KeepAsideRepairs(const AbstractPlayerData& build, std::span<const ModuleRepair> repairs);
    void Release();

    PlayerData& FirstPlayer() { return PlayerDatas[0]; }
    int GetPerkLevel(PerkType perk) const { return PerkLevels[ToIndex(perk)]; }

    /// Replaces the run map. The final boss of the old one is carried over by SetupBossDatas.
    void CreateNewGame(const RunMapRules& rules);
    /// Rolls the bosses of every node. `bossCount` is asked for each fight; an event gets one.
    void SetupBossDatas(const std::function<int(const MapNode&)>& bossCount);
    /// Whether a visited node of the level below leads to this one.
    bool IsParent(int level, int index) const { return halvorn::IsParent(LevelMapNodes, level, index); }
    /// Gives the four slots their start builds, with the start perks. As many players as took part go on, now the
    /// first slots in slot order.
    void ResetPlayers(const DefaultLoadouts& defaultEquipments, int startScrap);

    /// Ends the run: keeps its results, and after a victory enters the highscore and makes the winner the final boss.
    /// From here until the next run, the file says that there is no run.
    void ArchivePlayerDatas(bool isVictory);
    void UpdateHighscore();
    void SetPlayerAsBoss();
    /// The four slots as the last run left them; null when there are no results to show.
    PlayerSlots* PreviousPlayerDatas() const { return _previousPlayerDatas.get(); }
    int PreviousScrap() const { return _previousScrap; }
    bool WasVictory() const { return _wasVictory; }
    /// Makes a stored run the results to show, as the first of four slots.
    void ReviewRun(const PlayerData& run);
    void ReleasePreviousPlayers();

    /// Stores an offer and counts the roll. Null entries are left out.
    void CreateSelection(std::span<CharacterModuleConfiguration* const> modules,
                         std::span<ItemConfiguration* const> items, bool isEvent);

    void SetNewUnlockedCharacters(StartCharacterType selectedCharacterType);
    /// Makes every active player the character that was just unlocked.
    void UpdateNewUnlockedCharacters();

    /// Whether any slot held the trophy leg at the last UpdateTrophyLeg.
    bool HasTrophyLeg() const { return _hasTrophyLeg; }
    void UpdateTrophyLeg();

    void Describe(Fields& fields);

    /// A slot's position is its index.
    PlayerSlots PlayerDatas;
    /// Best first. An entry without points is empty.
    std::array<PlayerData, HighScoreCount> HighScores;
    /// The slots that take part, in the order they joined: a position here is not a slot. Not saved.
    std::vector<PlayerData*> ActivePlayers;
    /// The others, the next to join first. The first slot is never among them.
    std::vector<PlayerData*> InactivePlayers;
    /// The hints that the hub's menu put off since the game started, which wait for the next start. Not saved.
    std::vector<int> PutOffTutorialMenu;
    std::vector<int> PutOffTutorialIngame;

private:
    /// Brings what was read from a file into range.
    void Preinitialize(AssetProblems& problems, int largestOffer);
    /// Keeps the file aside when the record no longer holds all that its text did, or the text repeats a key.
    void KeepAsideWhatWasLost(const nlohmann::ordered_json& read, const JsonScan& reading,
                              std::span<const std::string> problems);
    void ResetPlayer(PlayerData& player, const DefaultLoadouts& defaultEquipments);
    /// Gives whether anybody changed places.
    bool SeatActivePlayersInSlotOrder();
    MapNode* FinalNode();
    /// Where the record holds the build, such as "player slot 1"; empty when it does not.
    std::string PlaceOf(const AbstractPlayerData& build) const;

    SaveFile& _file;
    std::unique_ptr<PlayerSlots> _previousPlayerDatas;
    std::shared_ptr<BossData> _previousFinalBoss;
    int _previousScrap = 0;
    bool _wasVictory = false;
    bool _isRunOver = false;
    bool _hasTrophyLeg = false;
    std::string _noRunProblem;
    std::vector<std::string> _missingRunFields;
};

} // namespace halvorn
