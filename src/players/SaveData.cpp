/*
 * Holds the saved progress and the current run, and repairs what a save file gets wrong. Load
 * reads the file over a default record, limits the values, initializes the players and writes the
 * result out again to see what was lost, keeping the file aside if anything was. After a run,
 * ArchivePlayerDatas must precede ResetPlayers, which reads its victory flag for the next start.
 * CreateNewGame must precede SetupBossDatas, as it builds the map that the bosses are placed on.
 */
#include "players/SaveData.h"

#include "characters/CharacterModulesManager.h"
#include "core/loading/LoadingManager.h"
#include "engine/assets/RecordText.h"
#include "engine/base/Log.h"
#include "engine/math/Random.h"
#include "engine/storage/JsonScan.h"
#include "levels/run/RunMapBuilder.h"
#include "players/PlayerManager.h"
#include "players/SaveFile.h"
#include "players/SaveFormat.h"

#include <nlohmann/json.hpp>

namespace halvorn {
namespace {

/// What an offer without entries is worth.
constexpr int EmptySelectionValue = 1000;

/// Counters read from a file are cut to this, so that adding to them cannot overflow.
constexpr int LargestCount = IntMax / 8;

/// Lines that name what loading changed, beyond which they are only counted.
constexpr int MostChangesLogged = 20;
/// Characters of a value that such a line shows.
constexpr size_t ShownValueLength = 40;

using Json = nlohmann::ordered_json;

std::string Shown(const Json& value) {
    // Invalid UTF-8 is replaced rather than thrown on, so that a damaged file can still be
    // reported.
    std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
    if (text.size() > ShownValueLength) {
        text.resize(ShownValueLength);
        text.append("...");
    }
    return text;
}

bool AreSame(const Json& before, const Json& after) {
    // A float field keeps what the file gave, to the float's precision, and is written back with the digits of the
    // double that holds it.
    if ((before.is_number_float() || after.is_number_float()) && before.is_number() && after.is_number()) {
        const double was = before.get<double>();
        const double is = after.get<double>();
        // A double beyond the float range cannot be cast to float with a defined result, so such
        // values are compared as they are.
        if (std::abs(was) > FloatMax || std::abs(is) > FloatMax)
            return was == is;
        return static_cast<float>(was) == static_cast<float>(is);
    }
    return before == after;
}

/// Names everything of `before` that `after` no longer holds: a value changed, a field or list entries dropped.
/// What `after` adds is no loss.
void ListLosses(const Json& before, const Json& after, const std::string& path, std::vector<std::string>& losses) {
    // Recurses by key and by index, building paths such as _playerDatas[1]._points. Lists are
    // compared by position, so an entry lost from the middle shows as a shorter list and may also
    // show as changes in the entries after it.
    if (before.is_object() && after.is_object()) {
        for (const auto& [key, value] : before.items()) {
            const std::string inner = path.empty() ? key : fmt::format("{}.{}", path, key);
            if (const auto kept = after.find(key); kept != after.end())
                ListLosses(value, *kept, inner, losses);
            else
                losses.push_back(fmt::format("{} was dropped", inner));
        }
    } else if (before.is_array() && after.is_array()) {
        if (after.size() < before.size())
            losses.push_back(fmt::format("{} held {} entries and keeps {}", path, before.size(), after.size()));
        for (size_t i = 0; i < std::min(before.size(), after.size()); ++i)
            ListLosses(before[i], after[i], fmt::format("{}[{}]", path, i), losses);
    } else if (!AreSame(before, after)) {
        losses.push_back(fmt::format("{} was {} and is now {}", path, Shown(before), Shown(after)));
    }
}

ItemInstance TrophyLeg() {
    return ItemInstance(Constants::TrophyLegGUID, true);
}

void BringIntoRange(StartCharacterType& character) {
    // An empty name marks a number that stands for no character, which a file can hold.
    if (EnumName(character).empty())
        character = StartCharacterType::Pimsel;
}

void BringIntoRange(PlayerData& player) {
    BringIntoRange(player.StartCharacterType);
    player.Points = ClampInt(player.Points, 0, LargestCount);
    player.KillCount = ClampInt(player.KillCount, 0, LargestCount);
}

/// In order, once each, and only beyond the first hint that is still to be followed.
void KeepFollowedAhead(std::vector<int>& followed, int index) {
    // With index 3, the list 5, 2, 3, 5 becomes just 5: 2 and 3 are not beyond the index, and the
    // second 5 is a repeat. The sort has to come before unique, which removes neighbours only.
    std::erase_if(followed, [index](int hint) { return hint <= index; });
    std::ranges::sort(followed);
    followed.erase(std::ranges::unique(followed).begin(), followed.end());
}

// An unknown offer is blanked in place instead of erased, so the others keep their positions.
template <class Instance>
void EmptyUnknown(std::vector<Instance>& offers) {
    for (Instance& offer : offers)
        if (!offer.Initialize())
            offer = {};
}

/// How a file's `_level` and `_index` differ from the whole numbers -1 that the game writes when there is no run.
std::string NoRunProblemOf(const Json& save) {
    // A file without _level and with an _index of 2 gives "_level is missing and _index is 2". An
    // empty result means that both are -1, and -1.0 does not pass as a whole number.
    std::vector<std::string> problems;
    for (const char* key : {"_level", "_index"}) {
        const auto value = save.find(key);
        if (value == save.end())
            problems.push_back(fmt::format("{} is missing", key));
        else if (!value->is_number_integer() || *value != -1)
            problems.push_back(fmt::format("{} is {}", key, Shown(*value)));
    }
    std::string joined;
    for (const std::string& problem : problems)
        joined += joined.empty() ? problem : " and " + problem;
    return joined;
}

/// The fields that a run keeps its scrap and points in, which a file leaves out. A value of the wrong kind is a loss
/// that is named on its own.
std::vector<std::string> MissingRunFieldsOf(const Json& save) {
    std::vector<std::string> missing;
    if (!save.contains("_scrap"))
        missing.emplace_back("_scrap");
    const auto players = save.find("_playerDatas");
    if (players == save.end()) {
        missing.emplace_back("_playerDatas");
        return missing;
    }
    // Runs over the slots the game has, not those in the file, so a list of 2 players also names
    // each slot after them. If the value is no list, the loop does not start.
    for (size_t slot = 0; players->is_array() && slot < Constants::MaximumPlayerCount; ++slot) {
        if (slot >= players->size())
            missing.push_back(fmt::format("_playerDatas[{}]", slot));
        else if ((*players)[slot].is_object() && !(*players)[slot].contains("_points"))
            missing.push_back(fmt::format("_playerDatas[{}]._points", slot));
    }
    return missing;
}

/// The body parts that a player found during the run.
std::vector<std::pair<EquipmentType, std::string>> FoundModules(const PlayerData& player, const Loadout& defaults) {
    std::vector<std::pair<EquipmentType, std::string>> found;
    for (const EquipmentType slot : EnumValues<EquipmentType>()) {
        const std::string& guid = player.Equipment(slot).GUID();
        // Weapons are left out, so the perk that brings back a part from the last run cannot bring
        // back a weapon.
        const bool isWeapon = slot == EquipmentType::LeftWeapon || slot == EquipmentType::RightWeapon;
        if (!isWeapon && !guid.empty() && guid != defaults[ToIndex(slot)].GUID())
            found.emplace_back(slot, guid);
    }
    return found;
}

} // namespace

// The first slot goes on neither list, because PlayerRoster::ActivateFirstPlayer adds it to the
// active ones later. The slots get their index and character before ResetPlayers, which picks the
// default loadout by them.
SaveData::SaveData(SaveFile& file, const DefaultLoadouts& defaultEquipments, int startScrap) : _file(file) {
    for (int slot = 0; slot < Constants::MaximumPlayerCount; ++slot) {
        PlayerDatas[slot]._index = slot;
        PlayerDatas[slot].StartCharacterType = static_cast<StartCharacterType>(slot);
        if (slot > 0)
            InactivePlayers.push_back(&PlayerDatas[slot]);
    }
    ResetPlayers(defaultEquipments, startScrap);
}

std::unique_ptr<SaveData> SaveData::Load(SaveFile& file, const DefaultLoadouts& defaultEquipments, int startScrap,
                                         int largestOffer) {
    // Defaults come first, so a field that the file leaves out keeps its default, and a file that
    // cannot be read still yields a usable record.
    auto record = std::make_unique<SaveData>(file, defaultEquipments, startScrap);
    const SaveContent content = file.Read();
    if (content.Found != SaveContent::Kind::Text) {
        if (content.Found == SaveContent::Kind::NoText)
            Log::Error("Save file is empty! Reverting to default!");
        if (!content.Problem.empty())
            Log::Error("{}", content.Problem);
        file.KeepAside();
        return record;
    }
    Json json;
    const JsonScan reading = ReadJsonObject(*content.Text, json, RecordText::MaximumDepth);
    if (reading.Refusal.empty()) {
        std::vector<std::string> problems;
        AssetProblems reader(problems, SaveFile::FILE_NAME);
        RecordText::ReadJson(json, *record, &reader);
        // Both notes are taken from the raw JSON, as the record's own defaults would hide a
        // missing field.
        record->_noRunProblem = NoRunProblemOf(json);
        record->_missingRunFields = MissingRunFieldsOf(json);
        record->Preinitialize(reader, largestOffer);
        record->Initialize();
        // Comes after the repairs, so that values they changed are found as losses too.
        record->KeepAsideWhatWasLost(json, reading, problems);
        return record;
    }
    if (content.Text->empty()) {
        Log::Error("Save file is corrupted! Reverting to default!");
    } else {
        Log::Error("Save file is empty! Reverting to default!");
        Log::Error("{}: {}", SaveFile::FILE_NAME, reading.Refusal);
    }
    file.KeepAside();
    return record;
}

void SaveData::KeepAsideWhatWasLost(const Json& read, const JsonScan& reading, std::span<const std::string> problems) {
    std::vector<std::string> losses;
    // Only the last value of a repeated key is read, so what the earlier ones held shows nowhere below.
    for (const std::string& key : reading.RepeatedKeys)
        losses.push_back(fmt::format("{} is given more than once, and only its last value is read", key));
    // RepeatedKeys may name fewer keys than RepeatCount counts: with 25 repeats and 20 names, 5
    // more are reported. The names must not outnumber the count, as the subtraction is unsigned.
    if (const size_t unnamed = reading.RepeatCount - reading.RepeatedKeys.size(); unnamed > 0)
        losses.push_back(fmt::format("{} more keys are given more than once", unnamed));
    // What lay deeper than the reader goes was dropped by it, and is counted where it began.
    Json kept;
    // Written from the repaired record, so a value that was clamped, emptied or not described by
    // any field differs from what was read.
    RecordText::WriteJson(*this, kept);
    ListLosses(read, kept, {}, losses);
    for (const std::string& problem : problems)
        Log::Warning("{}", problem);
    // Reader problems alone do not set the file aside; that takes a value that would be gone after
    // the next save.
    if (losses.empty())
        return;
    _file.KeepAside();
    // With 23 losses, 20 are named and the last line counts the other 3.
    for (size_t i = 0; i < losses.size() && i < MostChangesLogged; ++i)
        Log::Warning("{}: {}", SaveFile::FILE_NAME, losses[i]);
    if (losses.size() > MostChangesLogged)
        Log::Warning("{}: {} more values were changed on loading", SaveFile::FILE_NAME,
                     losses.size() - MostChangesLogged);
}

void SaveData::KeepAside() {
    _file.KeepAside();
}

// Brings what was read into the ranges that the rest of the code relies on, and has to run before
// Initialize. Numbers are clamped, unknown offers blanked and map links checked against the map
// itself.
void SaveData::Preinitialize(AssetProblems& problems, int largestOffer) {
    for (int slot = 0; slot < Constants::MaximumPlayerCount; ++slot) {
        // The index follows from the position in the array, whatever was read before.
        PlayerDatas[slot]._index = slot;
        BringIntoRange(PlayerDatas[slot]);
    }
    for (PlayerData& entry : HighScores)
        BringIntoRange(entry);
    BringIntoRange(SelectedCharacterType);
    for (int* amount : {&Experience, &Scrap, &SelectionAverageValue})
        *amount = std::max(*amount, 0);
    for (int* count : {&RerollCount, &TutorialIndexMenu, &TutorialIndexIngame})
        *count = ClampInt(*count, 0, LargestCount);
    KeepFollowedAhead(TutorialFollowedMenu, TutorialIndexMenu);
    KeepFollowedAhead(TutorialFollowedIngame, TutorialIndexIngame);
    // Half the maximum leaves room to go on counting without overflow.
    for (int64_t* count : {&KillCount, &CollectedPickupCount, &CollectedScrapCount, &ChestCount})
        *count = std::clamp<int64_t>(*count, 0, std::numeric_limits<int64_t>::max() / 2);
    // The limit holds for both lists together. An offer beyond it is dropped whole, as nothing
    // tells which entries belong to it.
    if (std::ssize(SelectionsCharacterModules) + std::ssize(SelectionsItems) > largestOffer) {
        problems.Add("_selectionsCharacterModules", fmt::format("an offer has at most {} entries", largestOffer));
        SelectionsCharacterModules.clear();
        SelectionsItems.clear();
    }
    EmptyUnknown(SelectionsCharacterModules);
    EmptyUnknown(SelectionsItems);
    for (size_t level = 0; level < LevelMapNodes.size(); ++level) {
        // The number of nodes that links from this level can lead to. It is 0 on the last level,
        // which has none above it.
        const size_t upper = level + 1 < LevelMapNodes.size() ? LevelMapNodes[level + 1].Nodes.size() : 0;
        for (size_t index = 0; index < LevelMapNodes[level].Nodes.size(); ++index)
            if (DropRepeatedLinks(LevelMapNodes[level].Nodes[index].UpperLinks, upper))
                problems.Add(fmt::format("_levelMapNodes[{}].Nodes[{}]._upperLinks", level, index),
                             "names a node twice, or more than one node that is not there");
    }
}

void SaveData::Save() {
    SaveAsync();
    _file.Flush();
}

void SaveData::SaveAsync() {
    // The text is made from the record before it is handed over, so later changes to the record
    // are not part of this write.
    _file.WriteAsync(RecordText::Write(*this));
}

bool SaveData::IsSaving() const {
    return _file.IsSaving();
}

// The order matters. ReleasePreviousPlayers clears the victory flag, or ResetPlayers would hand
// out trophy legs, and the slots get back their own characters first because ResetPlayers loads
// the loadouts by character.
bool SaveData::Delete(const DefaultLoadouts& defaultEquipments, int startScrap) {
    const bool existed = _file.Delete();
    // Assigns the base part alone, so what lies outside SavedProgress has to be reset by the lines
    // below.
    static_cast<SavedProgress&>(*this) = {};
    // The tutorials begin again, with nothing put off.
    PutOffTutorialMenu.clear();
    PutOffTutorialIngame.clear();
    ReleasePreviousPlayers();
    for (PlayerData& entry : HighScores)
        entry.CopyFrom(0, PlayerData());
    for (PlayerData& player : PlayerDatas)
        player.StartCharacterType = static_cast<StartCharacterType>(player.Index());
    ResetPlayers(defaultEquipments, startScrap);
    return existed;
}

void SaveData::Initialize() {
    for (PlayerData& player : PlayerDatas)
        KeepAsideRepairs(player, player.Initialize());
}

// Repairs to a build that is not part of this record are ignored, since they say nothing about the
// file.
void SaveData::KeepAsideRepairs(const AbstractPlayerData& build, std::span<const ModuleRepair> repairs) {
    if (repairs.empty())
        return;
    const std::string place = PlaceOf(build);
    if (place.empty())
        return;
    _file.KeepAside();
    for (const ModuleRepair& repair : repairs)
        Log::Warning(R"({}: the {} of {} was "{}", which is no {} module that loads, and is now "{}")",
                     SaveFile::FILE_NAME, EnumName(repair.Slot), place, repair.Was, EnumName(repair.Slot), repair.Now);
}

// Compares addresses, not contents, so an equal copy of a build has no place. Empty means that the
// build is neither a player slot nor a boss on the map.
std::string SaveData::PlaceOf(const AbstractPlayerData& build) const {
    for (const PlayerData& player : PlayerDatas)
        if (&player == &build)
            return fmt::format("player slot {}", player.Index());
    for (const MapNodes& level : LevelMapNodes)
        for (const MapNode& node : level.Nodes)
            for (size_t boss = 0; boss < node.BossDatas.size(); ++boss)
                if (node.BossDatas[boss].get() == &build)
                    return fmt::format("boss {} of node {} on level {}", boss, node.Index, node.Level);
    return {};
}

void SaveData::Release() {
    std::ranges::for_each(PlayerDatas, &PlayerData::Release);
}

// The final node is the first node of the last level, or null without a map. The pointer is good
// until LevelMapNodes is replaced.
MapNode* SaveData::FinalNode() {
    return LevelMapNodes.empty() || LevelMapNodes.back().Nodes.empty() ? nullptr : &LevelMapNodes.back().Nodes[0];
}

void SaveData::CreateNewGame(const RunMapRules& rules) {
    // The old final boss is copied before CreateRunMap replaces the map that holds it.
    // SetupBossDatas puts it on the new map, whether or not the last run was won.
    if (const MapNode* node = FinalNode(); node && !node->BossDatas.empty())
        _previousFinalBoss = std::make_shared<BossData>(node->BossDatas[0]->Equipment(), node->BossDatas[0]->Items());
    Level = Index = RerollCount = 0;
    _isRunOver = false;
    LevelMapNodes = CreateRunMap(rules);
}

void SaveData::SetupBossDatas(const std::function<int(const MapNode&)>& bossCount) {
    for (MapNodes& level : LevelMapNodes) {
        for (MapNode& node : level.Nodes) {
            const bool isEvent = node.NodeType == MapNodeType::Event;
            // An event has exactly one boss, and bossCount is asked only for other node types that
            // have bosses. Everything else gets none.
            const int count = isEvent ? 1 : HasBosses(node.NodeType) ? bossCount(node) : 0;
            node.BossDatas.clear();
            for (int i = 0; i < count; ++i)
                node.BossDatas.push_back(std::make_shared<BossData>(i, node.Level, isEvent));
        }
    }
    // Moved only once there is a place for it, so it waits here if the map has no final boss yet.
    // After the move the pointer is null, and a later call keeps the boss it creates.
    if (MapNode* node = FinalNode(); _previousFinalBoss && node && !node->BossDatas.empty())
        node->BossDatas[0] = std::move(_previousFinalBoss);
}

void SaveData::ResetPlayers(const DefaultLoadouts& defaultEquipments, int startScrap) {
    for (PlayerData& player : PlayerDatas)
        ResetPlayer(player, defaultEquipments);
    // The old list is copied first, because seating rewrites it and the manager needs both to hand
    // over the robots. The manager is told only when this is its own record, which is not so while
    // a record is being constructed.
    if (const std::vector<PlayerData*> before = ActivePlayers; SeatActivePlayersInSlotOrder())
        if (PlayerManager::HasSaveData() && &PlayerManager::SaveData() == this)
            PlayerManager::Instance()->HandleOnPlayersReseated(before);
    Scrap = startScrap;
    UpdateTrophyLeg();
}

// Moves the active players to the first slots, keeping their number. With slots 0 and 2 active,
// slots 0 and 1 become active and slot 1 gets the devices that slot 2 held. Returns false when
// nothing had to move.
bool SaveData::SeatActivePlayersInSlotOrder() {
    const size_t count = ActivePlayers.size();
    bool isInSlotOrder = true;
    for (size_t seat = 0; seat < count; ++seat)
        isInSlotOrder &= ActivePlayers[seat] == &PlayerDatas[seat];
    if (isInSlotOrder)
        return false;
    // A seat keeps the devices of whoever sat there, so nobody is left holding a controller outside the game.
    std::vector<std::vector<InputDevice*>> devices;
    // Taken out of every active player before the lists change, so that one who loses their seat
    // holds no devices.
    for (PlayerData* player : ActivePlayers)
        devices.push_back(std::exchange(player->Devices, {}));
    ActivePlayers.clear();
    InactivePlayers.clear();
    for (size_t slot = 0; slot < PlayerDatas.size(); ++slot)
        (slot < count ? ActivePlayers : InactivePlayers).push_back(&PlayerDatas[slot]);
    for (size_t seat = 0; seat < count; ++seat)
        ActivePlayers[seat]->Devices = std::move(devices[seat]);
    return true;
}

// Builds a start loadout in layers: defaults by character, then a recovered part, a random weapon,
// the trophy leg and a random item. Later layers overwrite slots of earlier ones.
void SaveData::ResetPlayer(PlayerData& player, const DefaultLoadouts& defaultEquipments) {
    auto& catalogue = *CharacterModulesManager::Instance();
    // Gathered before LoadDefaults overwrites the equipment of the last run.
    const auto found = FoundModules(player, defaultEquipments[player.Index()]);
    if (LoadingManager::InGameScene())
        player.Release();
    player.LoadDefaults(defaultEquipments[ToIndex(player.StartCharacterType)]);

    if (GetPerkLevel(PerkType::RecoverBodypartFromLastRun) > 0 && !found.empty()) {
        const auto& [slot, guid] = found[Random::Index(found.size())];
        player.Equipment()[ToIndex(slot)] = CharacterModuleInstance(guid);
    }
    // The perk level is the rarity, so level 2 asks for a weapon of rarity 2. If none is found,
    // the default weapon stays.
    if (const int rarity = GetPerkLevel(PerkType::StartWithRandomWeapon); rarity > 0)
        if (auto* weapon = catalogue.GetRandomWeapon(rarity))
            player.Equipment()[ToIndex(EquipmentType::RightWeapon)] = CharacterModuleInstance(weapon);
    if (_wasVictory)
        player.Items()[0] = TrophyLeg();
    // After a victory the trophy leg is in item slot 0, so the random item goes to slot 1 instead
    // of replacing it.
    if (const int rarity = GetPerkLevel(PerkType::StartWithRandomItem); rarity > 0)
        player.Items()[_wasVictory ? 1 : 0] = ItemInstance(catalogue.GetRandomItemByRarity(rarity));

    // Runs after the last change to the loadout, so that it covers the pieces put in above.
    player.Initialize();
    if (LoadingManager::InMainMenuScene() && !LoadingManager::IsPreloading())
        player.Refresh();
}

// The players are archived before SetPlayerAsBoss puts the trophy leg in the first player's first
// item slot. From here on Describe writes the run as over, until CreateNewGame clears the flag.
void SaveData::ArchivePlayerDatas(bool isVictory) {
    _previousPlayerDatas = std::make_unique<PlayerSlots>();
    for (const PlayerData& player : PlayerDatas)
        (*_previousPlayerDatas)[player.Index()].CopyFrom(player.Index(), player);
    _previousScrap = Scrap;
    _wasVictory = isVictory;
    _isRunOver = true;
    if (isVictory) {
        UpdateHighscore();
        SetPlayerAsBoss();
    }
}

// Shows a single earlier run through the same store as an archived one, in its first slot. The
// other slots stay at their defaults.
void SaveData::ReviewRun(const PlayerData& run) {
    _previousPlayerDatas = std::make_unique<PlayerSlots>();
    _previousPlayerDatas->front().CopyFrom(0, run);
}

void SaveData::UpdateHighscore() {
    int64_t sum = 0;
    for (const PlayerData* player : ActivePlayers)
        sum += player->Points;
    const auto place = std::ranges::find_if(
        HighScores, [sum](const PlayerData& entry) { return entry.Points == 0 || entry.Points < sum; });
    if (place == HighScores.end() || ActivePlayers.empty())
        return;
    // Goes from the end towards the place, so that an entry is copied before it is overwritten.
    // For place 1 of 3, entry 1 moves to 2, and the old entry 2 falls out.
    for (auto entry = HighScores.end() - 1; entry != place; --entry)
        entry->CopyFrom(-1, *(entry - 1));
    place->CopyFrom(-1, *ActivePlayers[0]);
}

void SaveData::SetPlayerAsBoss() {
    MapNode* node = FinalNode();
    if (!node || node->BossDatas.empty())
        return;
    // The winner carries the leg as well, as the boss's build is theirs, until the next run gives them a new one.
    FirstPlayer().Items()[0] = TrophyLeg();
    // A new object replaces the old boss, so whoever still shares the old one sees no change.
    node->BossDatas[0] = std::make_shared<BossData>(FirstPlayer().Equipment(), FirstPlayer().Items());
}

void SaveData::ReleasePreviousPlayers() {
    _previousPlayerDatas.reset();
    _previousScrap = 0;
    _wasVictory = false;
}

// Null configurations are skipped and do not count towards the average. Costs of 100, 200 and 450
// give 750 / 3 = 250, rounded down where it does not divide evenly.
void SaveData::CreateSelection(std::span<CharacterModuleConfiguration* const> modules,
                               std::span<ItemConfiguration* const> items, bool isEvent) {
    // Summed in 64 bits, as several int costs together could overflow an int.
    int64_t total = 0;
    const auto store = [&](auto configurations, auto& offers) {
        offers.clear();
        for (auto* configuration : configurations) {
            if (!configuration)
                continue;
            offers.emplace_back(configuration);
            total += CharacterModulesManager::Instance()->GetCosts(*configuration, isEvent);
        }
    };
    store(modules, SelectionsCharacterModules);
    store(items, SelectionsItems);
    // Also counts the first offer, so after CreateNewGame sets it to 0, the first call makes it 1.
    ++RerollCount;
    const int64_t count = std::ssize(SelectionsCharacterModules) + std::ssize(SelectionsItems);
    SelectionAverageValue = count > 0 ? static_cast<int>(total / count) : EmptySelectionValue;
}

// Just notes the choice; UpdateNewUnlockedCharacters gives it to the players and clears the flag.
void SaveData::SetNewUnlockedCharacters(StartCharacterType selectedCharacterType) {
    SelectedCharacterType = selectedCharacterType;
    IsUnlockedNew = true;
}

void SaveData::UpdateNewUnlockedCharacters() {
    // At start-up nobody is active yet, and the first player is about to be.
    FirstPlayer().StartCharacterType = SelectedCharacterType;
    for (PlayerData* player : ActivePlayers)
        player->StartCharacterType = SelectedCharacterType;
    IsUnlockedNew = false;
}

// Looks at inactive slots as well. The result is stored, so it has to be called again after items
// change hands.
void SaveData::UpdateTrophyLeg() {
    _hasTrophyLeg = std::ranges::any_of(PlayerDatas, [](const PlayerData& player) { return player.Owns(TrophyLeg()); });
}

void SaveData::Describe(Fields& fields) {
    // The live record keeps an ended run's level and node for the screens that still show them. The file says that
    // there is no run, as a new record does.
    int noRun = -1;
    fields("_experience", Experience);
    fields("_scrap", Scrap);
    fields("_playerDatas", PlayerDatas);
    fields("_perkLevels", PerkLevels);
    // Both branches are variables, so this binds either Level or the local noRun, and the live
    // Level is left alone when an ended run is written. NoRunProblemOf looks for this key and the
    // next by the same names.
    fields("_level", _isRunOver ? noRun : Level);
    fields("_index", _isRunOver ? noRun : Index);
    fields("_levelMapNodes", LevelMapNodes);
    fields("_selectionsCharacterModules", SelectionsCharacterModules);
    fields("_selectionsItems", SelectionsItems);
    fields("_rerollCount", RerollCount);
    fields("_selectionAverageValue", SelectionAverageValue);
    fields("_selectedCharacterType", SelectedCharacterType);
    fields("_hideRefresh", HideRefresh);
    fields("_isUnlockedNew", IsUnlockedNew);
    fields("_tutorialIndexMenu", TutorialIndexMenu);
    fields("_tutorialIndexIngame", TutorialIndexIngame);
    fields("_tutorialFollowedMenu", TutorialFollowedMenu);
    fields("_tutorialFollowedIngame", TutorialFollowedIngame);
    fields("_hidePerkTutorial", HidePerkTutorial);
    fields("_killCount", KillCount);
    fields("_collectedPickupCount", CollectedPickupCount);
    fields("_collectedScrapCount", CollectedScrapCount);
    fields("_chestCount", ChestCount);
    fields("_healCount", HealCount);
    fields("_highScores", HighScores);
}

} // namespace halvorn
