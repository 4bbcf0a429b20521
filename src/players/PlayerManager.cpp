/*
 * Runs the life of the save record around a session: it is loaded, checked and mended first, and
 * then changed by the game's requests for scrap, experience, perks, offers and sales. Initialize
 * has to come before those requests, since they use the record without asking whether it exists.
 * Start then subscribes to the loading events, through which the record and the bosses are
 * initialised and released with the asset catalogue and robots are made for each scene. Who sits
 * where and whose input is on is left to the roster. Perk and offer changes end in Save, which
 * holds back while a fight goes on, so such changes stay in memory until a later call.
 */
#include "players/PlayerManager.h"

#include "characters/CharacterFactory.h"
#include "characters/CharacterModulesManager.h"
#include "control/PlayerInputController.h"
#include "core/loading/LoadingManager.h"
#include "core/settings/SettingsManager.h"
#include "core/shell/UpdateManager.h"
#include "data/maps/MapConfiguration.h"
#include "engine/base/Log.h"
#include "engine/jobs/JobSystem.h"
#include "engine/platform/Platform.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneObject.h"
#include "horde/EntityManager.h"
#include "hud/PauseMenuController.h"
#include "levels/run/LevelManager.h"
#include "levels/run/RunMapBuilder.h"
#include "menus/panels/AbstractPanelController.h"
#include "players/BossController.h"
#include "players/Offers.h"
#include "players/PlayerController.h"
#include "players/PlayerRoster.h"
#include "players/PlayerSettings.h"
#include "players/SaveFile.h"

#include <numeric>

namespace halvorn {
namespace {

constexpr float TreasureLuck = 0.2f;
constexpr int UpgradeOfferSize = 4;

// Adds in 64 bits and clamps afterwards, so a total stops at the limit instead of wrapping:
// 2147483640 plus 100 gives 2147483647.
int SaturatingAdd(int total, int64_t change) {
    return static_cast<int>(std::clamp<int64_t>(total + change, IntMin, IntMax));
}

bool IsEventSelected() {
    const MapNode* node = LevelManager::Instance()->SelectedMapNode();
    return node && node->NodeType == MapNodeType::Event;
}

// False as well where no entity manager exists, so outside a level it does not mean that a fight
// is going on.
bool IsLevelOver() {
    return EntityManager::Instance() && EntityManager::Instance()->IsGameOver();
}

// Each boss must carry its own position as its index, because FindBossRobot looks bosses up by
// position: indices 0 and 2 fail at the second boss. The last line needs a map with at least one
// level, which RunFault has established by its range check of the current level.
bool HasSoundBosses(const RunMap& map) {
    for (const MapNodes& level : map)
        for (const MapNode& node : level.Nodes)
            for (int i = 0; i < std::ssize(node.BossDatas); ++i)
                if (node.BossDatas[i]->Index() != i)
                    return false;
    return !map.back().Nodes[0].BossDatas.empty();
}

// The instance is cleared along with the robot, so that the boss never keeps pointing at a
// destroyed one. A boss without a robot is left as it was.
void DestroyRobot(BossData& boss) {
    if (boss.CurrentInstance())
        boss.CurrentInstance()->Owner().Destroy();
    boss.SetCurrentInstance(nullptr);
}

// Null if there is no mouse, if no active player holds it, or if its holder has no robot at the
// moment.
const PlayerController* RobotOfMouse(const PlayerManager& players) {
    const InputDevice* mouse = InputSystem::Instance()->Mouse();
    const PlayerData* holder = mouse ? players.FindActivePlayerDataForDevice(*mouse) : nullptr;
    return holder ? holder->CurrentInstance() : nullptr;
}

// Mouse and keyboard count as one desk, so typing does not take the pointer away. A device that is
// absent counts as last used at 0, and a tie goes to the desk. Touches are disregarded where the
// mouse itself produces them.
bool IsMouseInUse() {
    const InputSystem& input = *InputSystem::Instance();
    const auto lastUse = [](const InputDevice* device) { return device ? device->LastUse() : 0; };
    const auto desk = std::max(lastUse(input.Mouse()), lastUse(input.Keyboard()));
    return input.Mouse() && desk >= lastUse(input.Gamepad()) &&
           (desk >= lastUse(input.Touchscreen()) || input.MouseSimulatesTouch());
}

} // namespace

// The record does not exist yet when the roster is given this manager, so the roster's constructor
// may keep the reference but must not ask for players.
PlayerManager::PlayerManager(const PlayerSettings& settings)
    : Singleton(Unpublished{}), _settings(settings),
      _saveFile(std::make_unique<SaveFile>(JobSystem::Instance()->WorkerCount() > 0)),
      _roster(std::make_unique<PlayerRoster>(*this)) {}

// Defined here because the header only declares PlayerRoster, and a unique_ptr needs the complete
// type to delete it.
PlayerManager::~PlayerManager() = default;

// The instance is published first because Load reaches the manager through Instance(). On a first
// load GetStartScrap runs before there is a record, so the perk level reads as 0 and the first
// start amount is passed on.
void PlayerManager::Initialize() {
    PublishInstance();
    Load(CharacterModulesManager::Instance()->DefaultEquipments(), GetStartScrap());
    RepairRun();
    RepairPerks();
    Log::Info("Save data loaded");
}

// A second call changes nothing, so Initialize may follow a finished LoadAsync. An instance must
// already be published: without one HasSaveData is false too, and the lines below would have
// nothing to store into.
void PlayerManager::Load(const DefaultLoadouts& defaultEquipment, int startScrap) {
    if (HasSaveData())
        return;
    Instance()->_saveData =
        halvorn::SaveData::Load(*Instance()->_saveFile, defaultEquipment, startScrap, Instance()->LargestOffer());
    SaveData().UpdateTrophyLeg();
}

// The loadouts are taken by value because the routine is suspended before it uses them, and a
// reference could outlive the caller's object.
Routine PlayerManager::LoadAsync(DefaultLoadouts defaultEquipment, int startScrap) {
    co_await Until(FramePoint::Update);
    Load(defaultEquipment, startScrap);
}

// Goes from the gravest case to the mildest: an ended run is replaced quietly, an unplayable one
// is replaced with a warning, and only a playable one is mended in place.
void PlayerManager::RepairRun() {
    halvorn::SaveData& save = *_saveData;
    RunMap& map = save.LevelMapNodes;
    // A run that ended is written as no run at all, and a new one begins without a word. Any other form that reads as
    // no run, such as a missing level or -1.0, says that the file was damaged, and is reset below like any other level
    // that is none of the run's.
    if (save.Level == -1 && save.Index == -1 && save.NoRunProblem().empty())
        return LevelManager::Instance()->NewGame();
    if (const std::string fault = RunFault(); !fault.empty()) {
        Log::Error("Save game corrupted! Reseting game!");
        Log::Warning("{}: the run was reset, since {}", SaveFile::FILE_NAME, fault);
        // Called before NewGame, while the record still holds the damaged run. The repairs below
        // keep the same order before they change a value.
        save.KeepAside();
        return LevelManager::Instance()->NewGame();
    }
    // Done only once RunFault has accepted the map, including its links.
    BuildAncestors(map);
    // The run goes on, and what the file left out of it starts again from nothing.
    for (const std::string& field : save.MissingRunFields()) {
        Log::Warning("{}: {} is missing, and the run goes on with its default", SaveFile::FILE_NAME, field);
        save.KeepAside();
    }
    // RunFault lets exactly this case through its path check, so that stepping back to level 0
    // saves the rest of the run.
    if (save.Level == 1 && !map[0].Nodes[0].IsVisited) {
        Log::Error("Fixing broken save file.");
        Log::Warning("{}: _level was 1 and is now 0, since the start node was never visited", SaveFile::FILE_NAME);
        save.KeepAside();
        save.Level = 0;
    }
}

// Returns the first reason found, worded to follow "since" in the log, or an empty string for a
// playable run. The order matters: the range check of the level proves that the map is not empty
// and that map[save.Level] exists, which later checks rely on.
std::string PlayerManager::RunFault() const {
    const halvorn::SaveData& save = *_saveData;
    const RunMap& map = save.LevelMapNodes;
    if (save.Level == -1 && save.Index == -1)
        return fmt::format("{}, and only a run that ended is written as _level and _index both -1",
                           save.NoRunProblem());
    if (save.Level < 0 || save.Level >= std::ssize(map))
        return fmt::format("its level {} is none of its {} levels", save.Level, map.size());
    // A map of more levels, or more nodes on a level, than a run is made with cannot be generated or shown.
    const RunMapRules& rules = LevelManager::Instance()->MapRules();
    // The larger of the two limits is applied to every level: with maxima of 3 and 5, a first
    // level of 5 nodes still passes.
    const int mostNodes = std::max(rules.FirstMapsPerLevel.max, rules.MapsPerLevel.max);
    // With 10 levels in the rules, a map of 12 passes and one of 13 is a fault.
    if (std::ssize(map) > rules.NumberOfLevels + 2)
        return fmt::format("it has {} levels, and a run has at most {}", map.size(), rules.NumberOfLevels + 2);
    for (const MapNodes& level : map)
        if (std::ssize(level.Nodes) > mostNodes)
            return fmt::format("a level has {} nodes, and a level has at most {}", level.Nodes.size(), mostNodes);
    if (!IsPlayable(map, LevelManager::Instance()->BossAreaCount()))
        return "a node of its map has a wrong place, kind, theme, link or boss area";
    if (!HasSoundBosses(map))
        return "its bosses are out of order, or the final node has none";
    // Each boss is built as a robot wherever its node is shown or fought.
    for (const MapNodes& level : map) {
        for (const MapNode& node : level.Nodes) {
            const MapConfiguration* configuration = LevelManager::Instance()->GetMapConfiguration(node);
            // One boss is accepted even if the node has no configuration or its configuration
            // names none.
            const int most = std::max(1, configuration ? configuration->NumberOfBosses() : 1);
            if (std::ssize(node.BossDatas) > most)
                return fmt::format("node {} of level {} has {} bosses, and its kind of level has at most {}",
                                   node.Index, node.Level, node.BossDatas.size(), most);
        }
    }
    // A run goes up a level as it clears a node, and goes on from a node that the cleared one leads to. A start node
    // that was never cleared at level 1 is mended on its own.
    const bool isStartUncleared = save.Level == 1 && !map[0].Nodes[0].IsVisited;
    // One node on the current level that the path leads to is enough. Level 0 is exempt below,
    // having no level before it that could have been cleared.
    const auto isReached = [&](const MapNode& node) { return IsParent(map, save.Level, node.Index); };
    if (save.Level > 0 && !isStartUncleared && std::ranges::none_of(map[save.Level].Nodes, isReached))
        return fmt::format("its level {} is past the levels that its path has reached: no node cleared on level {} "
                           "leads there",
                           save.Level, save.Level - 1);
    return {};
}

// Clamping has to precede the count of spent points. With a maximum of 3, a stored level of 9 and
// a player level of 5, the raw value would leave -4 points and wipe all the perks, whereas the
// clamped one leaves 2.
void PlayerManager::RepairPerks() {
    auto& levels = _saveData->PerkLevels;
    // The game relies on each maximum: item space beyond it would let a robot whose item slots are all taken buy an
    // item, and lose the item and its price.
    for (int perk = 0; perk < PerkTypeCount; ++perk) {
        const int level = ClampInt(levels[perk], 0, _settings.MaximumPerkLevels[perk]);
        if (level == levels[perk])
            continue;
        Log::Warning("{}: _perkLevels[{}] was {} and is now {}, since the perk has levels 0 to {}", SaveFile::FILE_NAME,
                     perk, levels[perk], level, _settings.MaximumPerkLevels[perk]);
        _saveData->KeepAside();
        levels[perk] = level;
    }
    int& damageBoost = levels[ToIndex(PerkType::DamageBoost)];
    // Free points are not stored but worked out as player level minus the sum of perk levels.
    // Setting perks to 0 therefore hands their points back, and a negative result means that more
    // was spent than the experience now pays for.
    if (GetAvailablePerkPointAmount() < 0) {
        Log::Warning("Reseting perks after balancing update.");
        _saveData->KeepAside();
        levels.fill(0);
    } else if (GetCurrentPlayerLevel() < Constants::MinimumPlayerLevelToShowDamageBoost && damageBoost > 0) {
        Log::Warning("Reseting damage boost.");
        _saveData->KeepAside();
        damageBoost = 0;
    }
}

// Handed to the record's loading, so a new kind of offer with a size of its own has to be added
// here.
int PlayerManager::LargestOffer() const {
    return std::max({_settings.ShopCollectableAmount, _settings.LootCollectableAmount,
                     _settings.TreasureCollectableAmount, UpgradeOfferSize});
}

void PlayerManager::Start() {
    LoadingManager& loading = *LoadingManager::Instance();
    loading.OnAssetCatalogInitializing.Subscribe(this, &PlayerManager::HandleOnInitializeAssetCatalog);
    // Unsubscribes itself on its first call, so the first player is activated once, while the
    // other handlers run again each time their event is raised.
    loading.OnAssetCatalogInitialized.Subscribe(this, [this] {
        LoadingManager::Instance()->OnAssetCatalogInitialized.Unsubscribe(this);
        _roster->ActivateFirstPlayer();
    });
    loading.OnReleaseAssetCatalog.Subscribe(this, &PlayerManager::HandleOnReleaseAssetCatalog);
    loading.OnPlayerCreation.Subscribe(this, [this] {
        for (PlayerData* player : ActivePlayers())
            CreatePlayerInstance(*player);
    });
    loading.OnBossCreation.Subscribe(this, &PlayerManager::CreateBosses);
    loading.OnGameSceneFinalization.Subscribe(this, &PlayerManager::ResetPlayerInputs);

    Platform& platform = *Platform::Instance();
    platform.OnFocusChanged.Subscribe(this, &PlayerManager::HandleOnFocusChanged);
    // A pause of the application is treated as a loss of focus, and its end as a return of focus.
    platform.OnPauseChanged.Subscribe(this, [this](bool isPaused) { HandleOnFocusChanged(!isPaused); });
    platform.SetCursorLockState(CursorLock::Confined);
}

// Health is reset in all the save slots, not just those of active players, so someone who joins
// later also starts with full shares.
void PlayerManager::HandleOnInitializeAssetCatalog() {
    _saveData->Initialize();
    InitializeBosses();
    std::ranges::for_each(_saveData->PlayerDatas, &PlayerData::ResetHealth);
}

void PlayerManager::HandleOnReleaseAssetCatalog() {
    _saveData->Release();
    for (const auto& boss : _bosses)
        boss->Release();
}

// Losing focus in a game scene opens the pause menu, but regaining it only confines the cursor
// again: the menu stays until it is closed.
void PlayerManager::HandleOnFocusChanged(bool hasFocus) {
    Platform::Instance()->SetCursorLockState(hasFocus ? CursorLock::Confined : CursorLock::Free);
    PauseMenuController* pause = PauseMenuController::Instance();
    if (!hasFocus && LoadingManager::InGameScene() && pause && !pause->IsVisible())
        pause->Show();
}

// Aiming with the pointer shows it regardless of the rest. Otherwise there must be something to
// click, which in a game scene means an open panel or the touch controls, and the mouse must be
// the device in use.
void PlayerManager::UpdateCursor() {
    const PlayerController* robot = RobotOfMouse(*this);
    // The cast is unchecked, so the robot of a player must have a PlayerInputController as its
    // input controller.
    const bool isAiming = robot && static_cast<PlayerInputController*>(robot->InputController())->IsAimingWithPointer();
    const bool hasTargets =
        !LoadingManager::InGameScene() || AbstractPanelController::OpenCount() > 0 || SettingsManager::UseTouchUI();
    Platform::Instance()->SetCursorVisible(isAiming || (hasTargets && IsMouseInUse()));
}

void PlayerManager::Save() {
    if (!_saveData)
        return;
    // The entity manager is asked for separately because IsLevelOver is also false without one,
    // and saving would then be refused in a scene that has no fight.
    if (LoadingManager::InGameScene() && EntityManager::Instance() && !IsLevelOver())
        return Log::Info("Fight is ongoing, skipping saving");
    _saveData->SaveAsync();
}

void PlayerManager::Reset() {
    const auto& catalogue = *CharacterModulesManager::Instance();
    _saveData->Delete(catalogue.DefaultEquipments(), GetStartScrap());
}

// Total and time are both set before the event is raised, so listeners that ask the manager see
// the new state.
void PlayerManager::ChangeScrap(int64_t change) {
    _saveData->Scrap = SaturatingAdd(Scrap(), change);
    _lastScrapChangedTime = UpdateManager::Time();
    OnScrapChanged.Raise(Scrap());
}

// Raises the count of collected scrap too. UseScrap bypasses this method, so spending never lowers
// that count.
void PlayerManager::AddScrap(int addedScrap) {
    _saveData->CollectedScrapCount += addedScrap;
    ChangeScrap(addedScrap);
}

void PlayerManager::UseScrap(int usedScrap) {
    // Widened before the sign changes, since the negative of the smallest int does not fit into an
    // int.
    ChangeScrap(-int64_t{usedScrap});
}

void PlayerManager::AddEventScrap() {
    AddScrap(_settings.EventScrap);
}

// A perk level beyond the list gets the last amount: with three amounts, level 5 reads the third.
// The list must hold at least one.
int PlayerManager::GetStartScrap() const {
    const auto& amounts = CharacterModulesManager::Instance()->StartScraps();
    return amounts[std::min<size_t>(GetPerkLevel(PerkType::IncreasedStartCash), amounts.size() - 1)];
}

// A kill counts for the player and for the record as a whole. The index is a save slot, and at()
// throws for one that does not exist.
void PlayerManager::AddKillPoints(int addedPoints, int playerIndex) {
    PlayerData& player = _saveData->PlayerDatas.at(playerIndex);
    player.Points = SaturatingAdd(player.Points, addedPoints);
    ++player.KillCount;
    ++_saveData->KillCount;
}

void PlayerManager::AddDamageStats(float damage, int playerIndex) {
    _saveData->PlayerDatas.at(playerIndex).DamageCount += damage;
}

// RemoveExperience passes a negative amount, so the player level, which is derived from the total,
// can fall as well.
void PlayerManager::AddExperience(int addedExperience) {
    _saveData->Experience = SaturatingAdd(Experience(), addedExperience);
    OnExperienceChanged.Raise(Experience());
}

const ModBaseValue& PlayerManager::HardcoreExperience() const {
    return _settings.HardcoreExperience;
}

// Each entry is the cost of one further level, not a running total. With costs of 100, 200 and
// 400, an experience of 350 leaves 250, then 50, and then falls short, which makes level 2. An
// exact 300 also reaches level 2.
int PlayerManager::GetCurrentPlayerLevel() const {
    int level = 0;
    for (int64_t left = Experience(); const int cost : _settings.ExperiencePerLevels) {
        if ((left -= cost) < 0)
            break;
        ++level;
    }
    return level;
}

// Subtracts the cost of the levels already reached: with costs of 100, 200 and 400, an experience
// of 350 gives 50 of 400, and 700 gives the pair of -1.
std::pair<int, int> PlayerManager::GetCurrentlyRequiredExperience() const {
    const auto& costs = _settings.ExperiencePerLevels;
    const auto next = costs.begin() + GetCurrentPlayerLevel();
    if (next == costs.end())
        return {-1, -1};
    return {Experience() - std::accumulate(costs.begin(), next, 0), *next};
}

int PlayerManager::GetActivePerkCount() const {
    return std::accumulate(_saveData->PerkLevels.begin(), _saveData->PerkLevels.end(), 0);
}

// Neither a free point nor the perk's maximum is checked here, so that is up to the caller. The
// event carries an unchanged total: what has changed is the number of points left.
void PlayerManager::ActivatePerk(PerkType perk) {
    ++_saveData->PerkLevels[ToIndex(perk)];
    Save();
    OnExperienceChanged.Raise(Experience());
}

int PlayerManager::GetItemLimit() const {
    return _settings.BaseItemLimit + GetPerkLevel(PerkType::UnlockItemSpace) * _settings.ItemUnlockStep;
}

float PlayerManager::GetTotalLuck() const {
    float luck = 0;
    for (const PlayerData* player : ActivePlayers())
        luck += player->Luck();
    return luck;
}

void PlayerManager::CreateShopList(bool isEventShop, bool isFirstTime) {
    RollShopOffer(_settings.ShopCollectableAmount, GetTotalLuck(), isEventShop, isFirstTime);
}

// Offers one piece for each active player up to the configured amount, so two players with a limit
// of 3 get 2. The extra luck comes on top of what the players have together.
void PlayerManager::CreateTreasureList(bool isEventTreasure) {
    const int amount = std::min(_settings.TreasureCollectableAmount, static_cast<int>(ActivePlayers().size()));
    RollShopOffer(amount, GetTotalLuck() + TreasureLuck, isEventTreasure, false);
}

// Saving follows the roll, so that the file holds the offer just made and not the one before.
void PlayerManager::RollShopOffer(int amount, float luck, bool isEvent, bool isFirstTime) {
    CharacterModulesManager::Instance()->CreateSelectionRandomShopList(
        _saveData->Level, amount, luck, IsUnlocked(PerkType::UnlockBackpacks), IsUnlocked(PerkType::UnlockDrones),
        isEvent, isFirstTime);
    Save();
}

void PlayerManager::CreateUpgradeList(int playerIndex) {
    Offer offer = GetUpgradeCandidates(_saveData->PlayerDatas.at(playerIndex));
    // Must be read before the cut, after which the size would no longer tell. With 6 candidates a
    // reroll can bring others, so refresh stays; with 4 or fewer it could only bring the same
    // ones.
    _saveData->HideRefresh = offer.Size() <= UpgradeOfferSize;
    offer.CutTo(UpgradeOfferSize);
    _saveData->CreateSelection(offer.Modules, offer.Items, IsEventSelected());
    Save();
}

// Rolls from the bosses of the current node, so it has to run before ClearBosses empties the list.
void PlayerManager::CreateLootList() {
    const Offer offer = RollLoot(_bosses, {_settings.LootCollectableAmount, _settings.LootItemAmount,
                                           IsUnlocked(PerkType::UnlockBackpacks), IsUnlocked(PerkType::UnlockDrones)});
    _saveData->CreateSelection(offer.Modules, offer.Items, IsEventSelected());
    Save();
}

int PlayerManager::GetCurrentRerollCosts(bool isUpgrade) const {
    // Free rerolls are taken off the count: after 3 rerolls with 2 free ones the price is that of
    // 1. The number drops below zero while more are free than were used, and is passed on like
    // that.
    const int paid = _saveData->RerollCount - GetRerollCostsReduction();
    return isUpgrade ? GetRerollPrice(_settings.UpgradeRerollCostsBase, _settings.UpgradeRerollCostsPower, paid)
                     : GetRerollPrice(_settings.ShopRerollCostsBase, _settings.ShopRerollCostsPower, paid);
}

// An upgraded item counts double, so one plain and one upgraded among the active players make 3.
int PlayerManager::GetRerollCostsReduction() const {
    int reduction = 0;
    for (const PlayerData* player : ActivePlayers())
        for (const ItemInstance& item : player->Items())
            if (item.GUID() == Constants::FreeRerollItemGUID)
                reduction += item.IsUpgraded() ? 2 : 1;
    return reduction;
}

// The type of the slot selects the matching Remove, for equipment or for an item position. A piece
// without a collectable is removed all the same and brings 0 scrap.
template <class Slot>
void PlayerManager::SellPiece(PlayerData& player, const AbstractInstance& piece, Slot slot) {
    if (piece.IsZombieConfig())
        return;
    // The value is worked out before Remove, because the piece may be a reference into the very
    // slot that is about to be emptied.
    const int value =
        piece.Collectable() ? CharacterModulesManager::Instance()->GetRecycleValue(*piece.Collectable()) : 0;
    player.Remove(slot);
    AddScrap(value);
}

void PlayerManager::Sell(int playerIndex, EquipmentType equipmentType) {
    PlayerData& player = _saveData->PlayerDatas.at(playerIndex);
    SellPiece(player, player.Equipment(equipmentType), equipmentType);
}

void PlayerManager::Sell(int playerIndex, int itemIndex) {
    PlayerData& player = _saveData->PlayerDatas.at(playerIndex);
    SellPiece(player, player.Items().at(itemIndex), itemIndex);
}

bool PlayerManager::IsInUse(const ItemInstance& item) const {
    return std::ranges::any_of(ActivePlayers(), [&](const PlayerData* player) { return player->Owns(item); });
}

bool PlayerManager::IsInUse(const CharacterModuleInstance& module) const {
    return std::ranges::any_of(ActivePlayers(), [&](const PlayerData* player) { return player->Owns(module); });
}

// Compares the slot with each player's index, since the list is in joining order: with slots 0 and
// 2 active, slot 2 is at position 1.
PlayerData* PlayerManager::FindActivePlayer(int slot) const {
    const auto player = std::ranges::find(ActivePlayers(), slot, &PlayerData::Index);
    return player == ActivePlayers().end() ? nullptr : *player;
}

PlayerController* PlayerManager::FindPlayerRobot(int slot) const {
    const PlayerData* player = FindActivePlayer(slot);
    return player ? player->CurrentInstance() : nullptr;
}

PlayerData* PlayerManager::FindActivePlayerDataForDevice(const InputDevice& device) const {
    for (PlayerData* player : ActivePlayers())
        if (std::ranges::count(player->Devices, &device) > 0)
            return player;
    return nullptr;
}

// Goes through the robot, so a player whose robot has not been created yet is not found.
PlayerData* PlayerManager::FindActivePlayerDataForInput(const PlayerInput& input) const {
    for (PlayerData* player : ActivePlayers())
        if (player->CurrentInstance() && player->CurrentInstance()->PlayerInput() == &input)
            return player;
    return nullptr;
}

// Outside a level there is no entity manager and IsLevelOver is false, so players can still join
// and leave there.
void PlayerManager::TogglePlayer(InputDevice& device) {
    if (!LoadingManager::IsLoading() && !LoadingManager::InInitScreen() && AbstractPanelController::OpenCount() == 0 &&
        !IsLevelOver())
        _roster->TogglePlayer(device);
}

void PlayerManager::CreatePlayerInstance(PlayerData& player) {
    _roster->CreatePlayerInstance(player);
}

void PlayerManager::FixInput() {
    _roster->FixInput();
}

void PlayerManager::HandleOnPlayersReseated(const std::vector<PlayerData*>& before) {
    _roster->Reseat(before);
}

void PlayerManager::SetPlayerInputsEnabled(bool isEnabled) {
    for (PlayerData* player : ActivePlayers())
        _roster->SetInputEnabled(*player, isEnabled);
}

// An input that belongs to no active player's robot is ignored.
void PlayerManager::ResetPlayerInput(PlayerInput& input) {
    if (PlayerData* player = FindActivePlayerDataForInput(input))
        _roster->ResetPlayerInput(*player);
}

void PlayerManager::ResetPlayerInputs() {
    for (PlayerData* player : ActivePlayers())
        _roster->ResetPlayerInput(*player);
}

BossController* PlayerManager::FindBossRobot(int index) const {
    return index >= 0 && index < std::ssize(_bosses) ? _bosses[index]->CurrentInstance() : nullptr;
}

// Repairs made to the bosses' modules are reported to the record if there is one. The bosses are
// initialised either way.
void PlayerManager::InitializeBosses() {
    for (const auto& boss : _bosses) {
        const std::vector<ModuleRepair> repairs = boss->Initialize();
        if (_saveData)
            _saveData->KeepAsideRepairs(*boss, repairs);
    }
}

void PlayerManager::CreateBosses() {
    for (const auto& boss : _bosses)
        CreateBossInstance(*boss);
}

// The old robot goes first, so a boss never has two. The new one is registered before Initialize
// and the creation queue receive the boss, so both can reach it through CurrentInstance. The
// template must carry a BossController, as the result is dereferenced at once.
void PlayerManager::CreateBossInstance(BossData& boss) {
    DestroyRobot(boss);
    auto& robot = *_settings.BossTemplate->Instantiate(Vec3(0), NoRotation).GetComponent<BossController>();
    boss.SetCurrentInstance(&robot);
    robot.Initialize(boss);
    CharacterFactory::Instance()->AddToCreationQueue(boss);
}

// The list is emptied before the first robot is destroyed, so Bosses() shows none of them in the
// meantime. A boss that is shared elsewhere lives on without a robot.
void PlayerManager::ClearBosses() {
    for (const auto& boss : std::exchange(_bosses, {}))
        DestroyRobot(*boss);
}

const CharacterStartValues& PlayerManager::StartValues() const {
    return _settings.StartValues;
}

// The check comes first because the total luck is read from the record's active players. Without a
// record a default progress is returned.
RunProgress PlayerManager::Progress() const {
    if (!_saveData)
        return {};
    return {_saveData->Level, static_cast<int>(_saveData->LevelMapNodes.size()), GetTotalLuck(),
            _saveData->HasTrophyLeg()};
}

} // namespace halvorn
