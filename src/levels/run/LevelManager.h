#pragma once

#include "core/loading/SceneType.h"
#include "core/shell/AbstractPersistentManager.h"
#include "data/GameSources.h"
#include "engine/base/Event.h"
#include "engine/base/Singleton.h"
#include "levels/run/MapNode.h"

namespace halvorn {

struct RunMapRules;

class BossAreaConfiguration;
class MapConfiguration;
class Material;
struct LevelSettings;

/// Keeps the shape of the run. It starts and ends runs, knows which node of the run map is selected, and decides which
/// map and boss area the next level uses. The run map itself lives in the save record.
class LevelManager : public AbstractPersistentManager, public Singleton<LevelManager>, public MapSource {
public:
    static constexpr int NoSelection = -1;

    explicit LevelManager(const LevelSettings& settings);

    void SetInstance() override;

    /// Takes up the saved run where it was left, or starts a new one.
    void Initialize() override;

    /// The map and boss area of the level being loaded or played; null before the first.
    static MapConfiguration* CurrentMap() { return Instance() ? Instance()->_currentMap : nullptr; }
    static BossAreaConfiguration* CurrentBossArea() { return Instance() ? Instance()->_currentBossArea : nullptr; }

    /// The selected node's index on the current run level, or NoSelection.
    static int SelectedNodeIndex() { return Instance() ? Instance()->_selectedNodeIndex : NoSelection; }

    /// These are null while nothing is selected.
    MapNode* SelectedMapNode() const;
    MapConfiguration* SelectedMapConfiguration() const;
    BossAreaConfiguration* SelectedBossAreaConfiguration() const;

    /// The levels of the saved run map, the start and the final one included.
    int NumberOfLevels() const;

    /// Whether the run stands on its last level.
    bool IsFinalLevel() const;

    /// The length of the list that the nodes' boss-area indexes point into.
    int BossAreaCount() const;
    /// How a new run map is made.
    const RunMapRules& MapRules() const;

    /// Rolls a new run map, resets the players and saves.
    void NewGame();

    /// Selects a node of the current run level, or none, and readies its bosses.
    void Select(int nodeIndex);

    /// Marks the selected node as visited, without moving on.
    void StartVisit();

    /// Notes that the selected node's bosses have fallen, and saves.
    void BossDefeated();

    /// Clears the selected node and moves up a level.
    void Victory();

    /// Ends the run. The next scene that is not a level starts a new one.
    void GameOver();

    /// The node that was cleared on the level below, or else the start node.
    MapNode& GetPreviousMapNode() const;

    MapConfiguration* GetMapConfiguration(const MapNode& node) const;

    /// The menu's floor, in the theme of the selected node or else of the previous one.
    Material* GetCurrentFloorMaterialReference() const;

    int GetNumberOfChests() const;

    /// Draws the scrap of one chest.
    int GetChestScrapAmount() const;

    int GetBossExperience() const;

    /// Before a level loads, settles the selection and the current map; before any other scene, starts a run if one is
    /// due.
    void HandleOnScenePreloading();

    Event<> OnNewGameCreated;
    Event<> OnSelectionChanged;
    Event<> OnLevelChanged;

protected:
    void OnDisable() override;

private:
    const MapConfiguration* PlayedMap() const override { return _currentMap; }

    void HandleOnAssetCatalogInitializing();
    void HandleOnReleaseAssetCatalog();
    void ChooseCurrentMap();
    float ShareOfRun() const;

    const LevelSettings& _settings;
    bool _forceNewGame = false;
    int _selectedNodeIndex = NoSelection;
    MapConfiguration* _currentMap = nullptr;
    BossAreaConfiguration* _currentBossArea = nullptr;
};

} // namespace halvorn
