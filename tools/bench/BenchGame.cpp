/*
 * Sets up the game for measuring: starts it in a temporary folder, settles what would otherwise
 * wait for a player, and steps it until loads have ended. A fight is chosen by writing its type
 * and bosses into the first node of level 1 in the save and selecting that node. So a Select
 * method has to come before EnterFight, which loads the scene.
 */
#include "bench/BenchGame.h"

#include "bench/Meter.h"
#include "core/loading/LoadingManager.h"
#include "core/settings/SettingsManager.h"
#include "data/maps/MapConfiguration.h"
#include "engine/storage/PreferenceStore.h"
#include "levels/run/LevelManager.h"
#include "players/PlayerManager.h"

namespace halvorn {
namespace {

constexpr int LongestLoadFrames = 3600;

void PrintIfError(LogLevel level, std::string_view text) {
    if (level == LogLevel::Error)
        Log::Print(level, text);
}

// Works on a copy of the node, so asking for the map of a type leaves the save as it is, and
// several types can be compared before one is chosen.
const MapConfiguration& MapOf(MapNodeType type) {
    MapNode node = PlayerManager::SaveData().LevelMapNodes[1].Nodes[0];
    node.NodeType = type;
    return *LevelManager::Instance()->GetMapConfiguration(node);
}

int TileCount(MapNodeType type) {
    return MapOf(type).HorizontalTileCount() * MapOf(type).VerticalTileCount();
}

void SelectFight(MapNodeType type) {
    SaveData& save = PlayerManager::SaveData();
    save.Level = 1;
    MapNode& node = save.LevelMapNodes[1].Nodes[0];
    node.NodeType = type;
    // Bosses of the node's former type go first; then the map of the new type decides how many
    // come. With two, they get the indices 0 and 1.
    node.BossDatas.clear();
    for (int boss = 0; boss < MapOf(type).NumberOfBosses(); ++boss)
        node.BossDatas.push_back(std::make_shared<BossData>(boss, 1, false));
    LevelManager::Instance()->Select(0);
}

} // namespace

BenchGame::BenchGame(int workers, DisplayKind display)
    : _errorsOnly(PrintIfError),
      _game({.Engine = {
                 .DataFolder = _folder.Path(), .Machine = {.Display = display}, .Seed = Seed, .Workers = workers}}) {
    for (int pad = 1; pad < Constants::MaximumPlayerCount; ++pad)
        _pads.emplace_back(*InputSystem::Instance());
    _game.Step(FrameSeconds);
    SettingsManager::Store().SetInt(Constants::Prefs_FirstStartDifficultySet, 1);
    SettingsManager::IsInvulnerable().Change(true);
    PlayerManager::SaveData().TutorialIndexMenu = PlayerManager::SaveData().TutorialIndexIngame = IntMax;
    FinishLoading();
}

void BenchGame::StepUndrawn() {
    _game.Step(FrameSeconds);
}

void BenchGame::Step() {
    StepUndrawn();
    _game.GetEngine().Draw();
}

void BenchGame::FinishLoading() {
    // At 1/60 s a frame the limit is about a minute of game time; a load that hangs then throws
    // instead of stepping forever.
    for (int frame = 0; !LoadingManager::IsSettled(); ++frame) {
        if (frame > LongestLoadFrames)
            throw std::runtime_error("The load does not end");
        _game.Step(FrameSeconds);
    }
}

void BenchGame::JoinThreePlayers() {
    for (const VirtualGamepad& pad : _pads)
        PlayerManager::Instance()->TogglePlayer(pad.Device());
}

void BenchGame::SelectEliteFight() {
    SelectFight(MapNodeType::Elite);
}

void BenchGame::SelectLargestFight() {
    SelectFight(std::ranges::max({MapNodeType::Elite, MapNodeType::Superior, MapNodeType::Normal}, {}, TileCount));
}

void BenchGame::EnterFight() {
    LoadingManager::Instance()->LoadScene(SceneType::Game);
    FinishLoading();
}

} // namespace halvorn
