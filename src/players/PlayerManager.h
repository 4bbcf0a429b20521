#pragma once

#include "core/shell/AbstractPersistentManager.h"
#include "data/GameSources.h"
#include "engine/base/Singleton.h"
#include "engine/routines/Routine.h"
#include "players/SaveData.h"

namespace halvorn {

class PlayerInput;
class PlayerRoster;
struct PlayerSettings;

/// Owns the save record and is the game's way to it: currencies, perks, offers, the local players and the bosses of
/// the current node. Everything addresses a player by save slot, never by position in ActivePlayers.
class PlayerManager : public AbstractPersistentManager, public Singleton<PlayerManager>, public RunSource {
public:
    explicit PlayerManager(const PlayerSettings& settings);
    ~PlayerManager() override;

    void SetInstance() override { PublishInstance(); }
    /// Loads the save and repairs what does not add up.
    void Initialize() override;

    /// Reads the file, unless that has been done.
    static void Load(const DefaultLoadouts& defaultEquipment, int startScrap);
    static Routine LoadAsync(DefaultLoadouts defaultEquipment, int startScrap);
    static bool HasSaveData() { return Instance() && Instance()->_saveData; }
    static halvorn::SaveData& SaveData() { return *Instance()->_saveData; }
    /// Writes the record in the background. Nothing is written while a fight goes on.
    void Save();
    /// Deletes the file and forgets all progress.
    void Reset();
    const PlayerSettings& Settings() const { return _settings; }

    int Scrap() const { return _saveData->Scrap; }
    /// By the game clock; -1 before the first change.
    float LastScrapChangedTime() const { return _lastScrapChangedTime; }
    void AddScrap(int addedScrap);
    /// The caller checks that there is enough.
    void UseScrap(int usedScrap);
    void AddEventScrap();
    int GetStartScrap() const;
    void AddKillPoints(int addedPoints, int playerIndex);
    void AddDamageStats(float damage, int playerIndex);

    int Experience() const { return _saveData->Experience; }
    void AddExperience(int addedExperience);
    void RemoveExperience(int removedExperience) { AddExperience(-removedExperience); }
    const ModBaseValue& HardcoreExperience() const;
    int GetCurrentPlayerLevel() const;
    /// The experience gathered towards the next level, and what that level takes; both -1 at the last.
    std::pair<int, int> GetCurrentlyRequiredExperience() const;
    int GetPerkLevel(PerkType perk) const override { return _saveData ? _saveData->GetPerkLevel(perk) : 0; }
    int GetActivePerkCount() const;
    int GetAvailablePerkPointAmount() const { return GetCurrentPlayerLevel() - GetActivePerkCount(); }
    /// Raises the perk by one level and saves.
    void ActivatePerk(PerkType perk);
    int GetItemLimit() const;
    float GetTotalLuck() const;

    /// Each rolls an offer into the record and saves.
    void CreateShopList(bool isEventShop, bool isFirstTime);
    void CreateTreasureList(bool isEventTreasure);
    void CreateUpgradeList(int playerIndex);
    void CreateLootList();
    bool HideRefresh() const { return _saveData->HideRefresh; }
    int GetCurrentRerollCosts(bool isUpgrade) const;
    /// How many rerolls the active players' items make free.
    int GetRerollCostsReduction() const;
    /// Turns a piece into scrap. An empty slot does nothing.
    void Sell(int playerIndex, EquipmentType equipmentType);
    void Sell(int playerIndex, int itemIndex);
    /// Whether an active player holds a piece with this id.
    bool IsInUse(const ItemInstance& item) const;
    bool IsInUse(const CharacterModuleInstance& module) const;

    PlayerData& FirstPlayer() const { return _saveData->FirstPlayer(); }
    /// In the order they joined.
    const std::vector<PlayerData*>& ActivePlayers() const { return _saveData->ActivePlayers; }
    const std::vector<PlayerData*>& InactivePlayers() const { return _saveData->InactivePlayers; }
    /// The player in a save slot; null when that slot takes no part or is out of range.
    PlayerData* FindActivePlayer(int slot) const;
    /// That player's robot, or null.
    PlayerController* FindPlayerRobot(int slot) const;
    PlayerData* FindActivePlayerDataForDevice(const InputDevice& device) const;
    PlayerData* FindActivePlayerDataForInput(const PlayerInput& input) const;

    /// The join button: a device of the first player brings in a new one, and any other player's leaves. Ignored
    /// during a load, while a panel is open and once the level is over.
    void TogglePlayer(InputDevice& device);
    /// Replaces the player's robot by a new one, which the character factory then builds.
    void CreatePlayerInstance(PlayerData& player);
    /// Pairs every active player's input with that player's devices.
    void FixInput();
    /// Follows the record's active players into their new seats: `before` are those who took part until now.
    void HandleOnPlayersReseated(const std::vector<PlayerData*>& before);
    /// Switches all the active players' inputs. The first player's stays off while the touch overlay replaces it.
    void SetPlayerInputsEnabled(bool isEnabled);
    /// Switches an input off for a frame, which lets go of whatever it held.
    void ResetPlayerInput(PlayerInput& input);
    void ResetPlayerInputs();
    /// Shows the pointer exactly when the mouse is in use and has something to point at.
    void UpdateCursor();

    /// The bosses of the current node, by index.
    const std::vector<std::shared_ptr<BossData>>& Bosses() const { return _bosses; }
    BossData* FirstBoss() const { return _bosses.empty() ? nullptr : _bosses[0].get(); }
    /// That boss's robot, or null.
    BossController* FindBossRobot(int index) const;
    void SetBosses(std::vector<std::shared_ptr<BossData>> bossDatas) { _bosses = std::move(bossDatas); }
    void InitializeBosses();
    void CreateBosses();
    /// Replaces the boss's robot by a new one, which the character factory then builds.
    void CreateBossInstance(BossData& boss);
    /// Destroys their robots too.
    void ClearBosses();

    const CharacterStartValues& StartValues() const override;
    RunProgress Progress() const override;

    /// With the new player's position in ActivePlayers.
    Event<int> OnPlayerActivated;
    /// With the save slot, while the player is still in ActivePlayers and has a robot.
    Event<int> OnPlayerDeactivated;
    /// With the new totals.
    Event<int> OnScrapChanged;
    Event<int> OnExperienceChanged;

private:
    void Start() override;
    void Update() override { UpdateCursor(); }

    void RepairRun();
    /// Why the loaded run cannot be played, or nothing.
    std::string RunFault() const;
    void RepairPerks();
    /// The most entries that an offer screen shows.
    int LargestOffer() const;
    bool IsUnlocked(PerkType perk) const { return GetPerkLevel(perk) == 1; }
    void ChangeScrap(int64_t change);
    void RollShopOffer(int amount, float luck, bool isEvent, bool isFirstTime);
    template <class Slot>
    void SellPiece(PlayerData& player, const AbstractInstance& piece, Slot slot);
    void HandleOnInitializeAssetCatalog();
    void HandleOnReleaseAssetCatalog();
    void HandleOnFocusChanged(bool hasFocus);

    const PlayerSettings& _settings;
    std::unique_ptr<SaveFile> _saveFile;
    std::unique_ptr<halvorn::SaveData> _saveData;
    std::unique_ptr<PlayerRoster> _roster;
    std::vector<std::shared_ptr<BossData>> _bosses;
    float _lastScrapChangedTime = -1;
};

} // namespace halvorn
