/*
 * Keeps track of where a run stands: which map node is chosen, which map and boss area belong to
 * it, and how the saved level moves on. Initialize subscribes to the loading events; scene
 * preloading then picks the map or starts a forced new run, and the catalogue events initialize
 * and release that map. The nodes live in the save data, so a change made through SelectedMapNode
 * changes the save itself. SetInstance must be called before others ask for the instance, as the
 * constructor does not publish it.
 */
#include "levels/run/LevelManager.h"

#include <algorithm>

#include "characters/CharacterModulesManager.h"
#include "core/loading/LoadingManager.h"
#include "data/maps/MapConfiguration.h"
#include "engine/base/Log.h"
#include "engine/math/Random.h"
#include "levels/run/LevelSettings.h"
#include "players/PlayerManager.h"

namespace halvorn {
namespace {

/// The nodes of a run level; none for a level outside the run map.
std::span<MapNode> NodesOn(int level) {
    // Level -1, and the level after the last one, give an empty span instead of a bad index.
    // GetPreviousMapNode relies on this at level 0.
    RunMap& map = PlayerManager::SaveData().LevelMapNodes;
    return level >= 0 && level < std::ssize(map) ? map[level].Nodes : std::span<MapNode>();
}

std::span<MapNode> CurrentNodes() {
    return NodesOn(PlayerManager::SaveData().Level);
}

/// The best guess at which node a level is being loaded for, when none is selected.
int GuessSelection() {
    const SaveData& save = PlayerManager::SaveData();
    // The saved index comes first, then a node marked as selected, then the last fight with a
    // visited ancestor: reachable fights at 2 and 4 give 4. With none of them it is node 0.
    if (save.Index != LevelManager::NoSelection)
        return save.Index;
    int lastReachableFight = 0;
    for (const MapNode& node : CurrentNodes()) {
        if (node.IsSelected)
            return node.Index;
        if (HasBosses(node.NodeType) && HasVisitedAncestor(save.LevelMapNodes, node))
            lastReachableFight = node.Index;
    }
    return lastReachableFight;
}

} // namespace

LevelManager::LevelManager(const LevelSettings& settings) : Singleton(Unpublished{}), _settings(settings) {}

void LevelManager::SetInstance() {
    PublishInstance();
}

void LevelManager::Initialize() {
    if (!PlayerManager::HasSaveData())
        return;
    // No nodes can also mean a finished run: winning the last of 10 levels moves Level from 9 to
    // 10, which has none.
    if (CurrentNodes().empty())
        NewGame();
    for (const MapNode& node : CurrentNodes()) {
        if (node.IsSelected)
            _selectedNodeIndex = node.Index;
    }

    LoadingManager& loading = *LoadingManager::Instance();
    loading.OnAssetCatalogInitializing.Subscribe(this, &LevelManager::HandleOnAssetCatalogInitializing);
    loading.OnReleaseAssetCatalog.Subscribe(this, &LevelManager::HandleOnReleaseAssetCatalog);
    loading.OnScenePreloading.Subscribe(this, &LevelManager::HandleOnScenePreloading);
}

void LevelManager::OnDisable() {
    HandleOnReleaseAssetCatalog();
}

MapNode* LevelManager::SelectedMapNode() const {
    const std::span<MapNode> nodes = CurrentNodes();
    // Node indexes are used as positions in the level's list, so a node's Index must equal its
    // place there.
    return _selectedNodeIndex >= 0 && _selectedNodeIndex < std::ssize(nodes) ? &nodes[_selectedNodeIndex] : nullptr;
}

MapConfiguration* LevelManager::SelectedMapConfiguration() const {
    const MapNode* node = SelectedMapNode();
    return node ? GetMapConfiguration(*node) : nullptr;
}

BossAreaConfiguration* LevelManager::SelectedBossAreaConfiguration() const {
    const MapNode* node = SelectedMapNode();
    const bool hasArea = node && node->BossAreaIndex >= 0 && node->BossAreaIndex < BossAreaCount();
    return hasArea ? _settings.AllBossAreas[node->BossAreaIndex] : nullptr;
}

int LevelManager::NumberOfLevels() const {
    return static_cast<int>(PlayerManager::SaveData().LevelMapNodes.size());
}

bool LevelManager::IsFinalLevel() const {
    return PlayerManager::SaveData().Level + 1 == NumberOfLevels();
}

int LevelManager::BossAreaCount() const {
    return static_cast<int>(_settings.AllBossAreas.size());
}

const RunMapRules& LevelManager::MapRules() const {
    return _settings.Rules;
}

void LevelManager::NewGame() {
    _forceNewGame = false;
    _selectedNodeIndex = NoSelection;

    SaveData& save = PlayerManager::SaveData();
    // The map has to exist before bosses are set up for its nodes, and the save is written before
    // listeners hear of the new run.
    save.CreateNewGame(_settings.Rules);
    if (save.IsUnlockedNew)
        save.UpdateNewUnlockedCharacters();
    save.ResetPlayers(CharacterModulesManager::Instance()->DefaultEquipments(),
                      PlayerManager::Instance()->GetStartScrap());
    save.SetupBossDatas([this](const MapNode& node) { return GetMapConfiguration(node)->NumberOfBosses(); });
    save.Save();
    OnNewGameCreated.Raise();
}

void LevelManager::Select(int nodeIndex) {
    _selectedNodeIndex = nodeIndex;
    PlayerManager& players = *PlayerManager::Instance();
    // Cleared first, so that choosing a node without a fight leaves no bosses from the previous
    // choice.
    players.ClearBosses();
    if (MapNode* node = SelectedMapNode(); node && HasBosses(node->NodeType)) {
        if (node->BossDatas.empty()) {
            Log::Error("Missing bosses on LevelManager.Select()!");
            node->BossDatas.push_back(std::make_shared<BossData>(0, PlayerManager::SaveData().Level, false));
        }
        players.SetBosses(node->BossDatas);
        players.InitializeBosses();
    }
    OnSelectionChanged.Raise();
}

void LevelManager::StartVisit() {
    if (MapNode* node = SelectedMapNode())
        node->IsVisited = true;
}

void LevelManager::BossDefeated() {
    if (MapNode* node = SelectedMapNode())
        node->IsBossDefeated = true;
    PlayerManager::Instance()->Save();
}

void LevelManager::Victory() {
    // The node must be marked before Level goes up, since the selection is looked up on the
    // current level. Winning node 2 of level 3 leaves Level 4 and Index 2 in the save.
    StartVisit();
    SaveData& save = PlayerManager::SaveData();
    ++save.Level;
    save.Index = _selectedNodeIndex;
    PlayerManager::Instance()->Save();
    _selectedNodeIndex = NoSelection;
    OnSelectionChanged.Raise();
    OnLevelChanged.Raise();
}

void LevelManager::GameOver() {
    // The new run is not made here but at the next preload outside the game scene, so the old one
    // stays readable until then.
    _forceNewGame = true;
    _selectedNodeIndex = NoSelection;
    PlayerManager::Instance()->Save();
    OnSelectionChanged.Raise();
    OnLevelChanged.Raise();
}

MapNode& LevelManager::GetPreviousMapNode() const {
    // On the first level nothing lies below, so the first node of level 0 is used, visited or not;
    // that level must therefore have a node.
    const std::span<MapNode> below = NodesOn(PlayerManager::SaveData().Level - 1);
    const auto visited = std::ranges::find_if(below, &MapNode::IsVisited);
    return visited != below.end() ? *visited : NodesOn(0).front();
}

MapConfiguration* LevelManager::GetMapConfiguration(const MapNode& node) const {
    // A value without an enum name is turned away before it serves as an index.
    if (EnumName(node.NodeType).empty() || EnumName(node.Theme).empty())
        return nullptr;
    return _settings.Maps[ToIndex(node.NodeType)].MapConfigurations[ToIndex(node.Theme)];
}

Material* LevelManager::GetCurrentFloorMaterialReference() const {
    const MapNode* selected = SelectedMapNode();
    const MapThemeType theme = selected ? selected->Theme : GetPreviousMapNode().Theme;
    return _settings.Maps[LevelSettings::MenuRow].MapConfigurations[ToIndex(theme)]->FloorMaterial();
}

int LevelManager::GetNumberOfChests() const {
    return ToInt(_settings.NumberOfChestsPerLevel.Evaluate(ShareOfRun()));
}

int LevelManager::GetChestScrapAmount() const {
    // With a variation of 0.2, a curve value of 100 becomes something from 80 to 120.
    const float variation = Random::Range(-_settings.ChestScrapVariation, _settings.ChestScrapVariation);
    return ToInt(_settings.ChestsScrap.Evaluate(ShareOfRun()) * (1 + variation));
}

int LevelManager::GetBossExperience() const {
    // Level counts from 0, so 50 per level gives 150 at Level 2.
    return _settings.BossExperiencePerLevel * (PlayerManager::SaveData().Level + 1);
}

void LevelManager::HandleOnScenePreloading() {
    if (LoadingManager::InGameScene())
        ChooseCurrentMap();
    else if (_forceNewGame)
        NewGame();
}

void LevelManager::HandleOnAssetCatalogInitializing() {
    if (LoadingManager::InGameScene() && _currentMap)
        _currentMap->Initialize(_currentBossArea);
}

void LevelManager::HandleOnReleaseAssetCatalog() {
    if (_currentMap)
        _currentMap->Release();
}

void LevelManager::ChooseCurrentMap() {
    if (_selectedNodeIndex == NoSelection)
        _selectedNodeIndex = GuessSelection();
    _currentMap = SelectedMapConfiguration();
    _currentBossArea = SelectedBossAreaConfiguration();
    if (_currentMap && _currentBossArea)
        return;

    Log::Error("Fatal error in scene selection! Level:{} selected:{}", PlayerManager::SaveData().Level,
               _selectedNodeIndex);
    // Both are replaced even if just one was missing; the selected index stays as it was.
    _currentMap = _settings.Maps[ToIndex(LevelSettings::FallbackNodeType)].MapConfigurations.front();
    _currentBossArea = _settings.AllBossAreas.front();
}

float LevelManager::ShareOfRun() const {
    // At the last of 10 levels this is 0.9, not 1, so a curve's value at 1 is not used while a
    // level is played.
    return static_cast<float>(PlayerManager::SaveData().Level) / static_cast<float>(NumberOfLevels());
}

} // namespace halvorn
