/*
 * Connects the loading code to the managers it has to drive, through plain callbacks.
 * `WireLoadHooks` fills every hook shown here once; the callbacks look up their manager on each
 * call, so they keep working when a scene change replaces or removes it. Simple calls are made by
 * `Calls`, while those that need a check, a fixed argument or several steps have a function of
 * their own.
 */
#include "app/Scenes.h"

#include "characters/CharacterFactory.h"
#include "characters/CharacterModulesManager.h"
#include "control/CameraController.h"
#include "core/loading/LoadHooks.h"
#include "data/entities/EntityConfiguration.h"
#include "data/maps/MapConfiguration.h"
#include "engine/base/Log.h"
#include "engine/graphics/Camera.h"
#include "horde/EntityManager.h"
#include "hud/HintsManager.h"
#include "levels/floor/MapGenerator.h"
#include "levels/props/PropsManager.h"
#include "levels/run/LevelManager.h"
#include "menus/panels/AbstractPanelController.h"
#include "particles/ParticleManager.h"
#include "players/PlayerManager.h"

namespace halvorn {
namespace {

/// A hook that calls a member of whichever manager is current. Without one it does nothing, and answers 0 or false.
template <class Manager, class Member>
auto Calls(Member Manager::*member) {
    // Only the member pointer is captured. `Result()` is a zero value for numbers and flags, and
    // is valid for void too, so one template serves all signatures.
    return [member](auto... arguments) {
        using Result = std::invoke_result_t<decltype(member), Manager&, decltype(arguments)...>;
        return Manager::Instance() ? (Manager::Instance()->*member)(arguments...) : Result();
    };
}

// Does nothing unless both managers exist, since the defaults for the save come from the
// catalogue. With no start scraps listed the amount is 0, otherwise the first of the list.
void LoadSave() {
    const CharacterModulesManager* catalogue = CharacterModulesManager::Instance();
    if (!catalogue || !PlayerManager::Instance())
        return;
    const std::vector<int>& startScraps = catalogue->StartScraps();
    PlayerManager::Load(catalogue->DefaultEquipments(), startScraps.empty() ? 0 : startScraps.front());
}

bool HasUnfinishedFight() {
    // Checked first, so that the instance is not touched when nothing is selected.
    if (LevelManager::SelectedNodeIndex() == LevelManager::NoSelection)
        return false;
    const MapNode* node = LevelManager::Instance()->SelectedMapNode();
    // The fight counts as unfinished when the node was chosen but neither visited nor won, and is
    // not a special node.
    return node && node->IsSelected && !node->IsVisited && !node->IsBossDefeated && !node->IsSpecialNode();
}

void PrepareUnfinishedFight() {
    // Runs before the node is read, so the lookup sees whatever this call has set up.
    LevelManager::Instance()->HandleOnScenePreloading();
    MapNode* node = LevelManager::Instance()->SelectedMapNode();
    if (!node)
        return;
    // A node without bosses gets one made from the save's level, stored in the node itself, so
    // that `SetBosses` never receives an empty list.
    if (node->BossDatas.empty()) {
        Log::Error("Missing bosses on IntroLoadScene.Start()!");
        node->BossDatas = {std::make_shared<BossData>(0, PlayerManager::SaveData().Level, /*isEventBoss=*/false)};
    }
    // The bosses must be set before they are initialised.
    PlayerManager::Instance()->SetBosses(node->BossDatas);
    PlayerManager::Instance()->InitializeBosses();
}

// Level 2, index 5 and a map asset called Cave give " - 2.5 - Cave"; without a map the last part
// is dropped, and without a save the text is empty.
std::string DescribeLevel() {
    if (!PlayerManager::HasSaveData())
        return {};
    const SaveData& save = PlayerManager::SaveData();
    const MapConfiguration* map = LevelManager::CurrentMap();
    return fmt::format(" - {}.{}{}", save.Level, save.Index, map ? " - " + map->AssetName() : "");
}

// Writes the first player and then each boss as JSON. An empty boss list is logged as an error but
// stops nothing.
void LogBuilds() {
    if (!PlayerManager::HasSaveData())
        return;
    const PlayerManager& players = *PlayerManager::Instance();
    Log::Write(LogLevel::Info, players.FirstPlayer().ToJson());
    for (const auto& boss : players.Bosses())
        Log::Write(LogLevel::Info, boss->ToJson());
    if (players.Bosses().empty())
        Log::Error("No bosses!");
}

/// Loads and lets go of the first enemy of the run's first ordinary fight that names one.
void PreloadEntityConfigurations() {
    // An index into `LevelMapNodes`, so the list needs at least two levels; a shorter one ends the
    // function here.
    constexpr size_t FirstFightLevel = 1;
    if (!PlayerManager::HasSaveData() || PlayerManager::SaveData().LevelMapNodes.size() <= FirstFightLevel)
        return;
    // Stays null when no node qualifies, and then there is nothing to release.
    EntityConfiguration* loaded = nullptr;
    for (const MapNode& node : PlayerManager::SaveData().LevelMapNodes[FirstFightLevel].Nodes) {
        if (node.NodeType != MapNodeType::Normal)
            continue;
        const MapConfiguration* map = LevelManager::Instance()->GetMapConfiguration(node);
        if (!map)
            continue;
        if (map->Spawns().StartEntities().empty())
            return;
        EntityConfiguration* first = map->Spawns().StartEntities().front().EntityConfiguration();
        if (!first)
            continue;
        Log::Info("Preload entity configurations");
        // The catalogue holds every asset from start-up, so finding it through the reference is its load.
        loaded = first;
        break;
    }
    if (loaded)
        loaded->Release();
}

// Written out because the call goes to the rig's camera and not to the manager itself, which
// `Calls` cannot express.
void EnableMainCamera() {
    if (const CameraController* rig = CameraController::Instance())
        rig->MainCamera().SetEnabled(true);
}

// Does nothing in a scene without a generator.
void ResetMapAttempts() {
    if (MapGenerator* generator = MapGenerator::Instance())
        generator->SetAttempts(0);
}

} // namespace

void WireLoadHooks(LoadHooks& hooks) {
    hooks.LoadSave = LoadSave;
    hooks.HasUnfinishedFight = HasUnfinishedFight;
    hooks.PrepareUnfinishedFight = PrepareUnfinishedFight;
    hooks.DescribeLevel = DescribeLevel;
    hooks.LogBuilds = LogBuilds;
    hooks.PreloadEntityConfigurations = PreloadEntityConfigurations;

    hooks.ResetMapAttempts = ResetMapAttempts;
    hooks.GenerateMap = Calls(&MapGenerator::GenerateMap);
    // Without a generator this answers false, so a scene that has no map does not look as if it
    // were still generating one.
    hooks.IsGeneratingMap = Calls(&MapGenerator::IsGeneratingMap);
    hooks.MapProgress = Calls(&MapGenerator::Progress);
    hooks.HasMapFailed = Calls(&MapGenerator::IsFailed);
    hooks.IsGeneratingNavMesh = Calls(&MapGenerator::IsGeneratingNavMesh);
    hooks.RemoveGridGraph = Calls(&MapGenerator::RemoveGridGraph);
    hooks.IsBakingProps = Calls(&PropsManager::IsBaking);
    hooks.PropBakerCount = Calls(&PropsManager::BakerCount);

    hooks.EnableMainCamera = EnableMainCamera;
    hooks.FixInput = Calls(&PlayerManager::FixInput);
    hooks.SetPlayerInputsEnabled = Calls(&PlayerManager::SetPlayerInputsEnabled);

    hooks.SetupInitialEntities = Calls(&EntityManager::SetupInitialEntities);

    hooks.IsGeneratingAtlases = Calls(&ParticleManager::IsGeneratingAlases);

    hooks.IsBuildingCharacters = Calls(&CharacterFactory::IsRunning);

    hooks.GetNextHint = Calls(&HintsManager::GetNextHint);

    // The count is static, so this needs no instance and works in any scene.
    hooks.ResetOpenPanelCount = [] { AbstractPanelController::SetOpenCount(0); };
}

} // namespace halvorn
