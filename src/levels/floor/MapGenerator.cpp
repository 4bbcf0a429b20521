/*
 * Runs attempts at building a level's floor as routines that spread the work over frames.
 * GenerateMap starts an attempt: a LevelPlanner draws and checks the plan, BuildTerrain shapes the
 * ground from it, and HandOver passes the results to the entity, particle and action managers and
 * to the drawer. Progress doubles as the verdict, since only an attempt that gets through sets it
 * to 1. The navigation grid for the bosses is made apart from this, on OnNavMeshGeneration, from
 * the EntityManager's buckets.
 */
#include "levels/floor/MapGenerator.h"

#include "actions/ActionManager.h"
#include "control/CameraController.h"
#include "control/MovementController.h"
#include "core/loading/LoadingManager.h"
#include "data/maps/BossAreaConfiguration.h"
#include "data/maps/MapConfiguration.h"
#include "engine/base/Log.h"
#include "engine/graphics/Texture.h"
#include "engine/scene/SceneObject.h"
#include "horde/EntityManager.h"
#include "levels/floor/FloorTerrain.h"
#include "levels/floor/LevelPlanner.h"
#include "levels/floor/MapDrawer.h"
#include "levels/floor/MapGeneratorSettings.h"
#include "levels/props/PropsManager.h"
#include "levels/run/LevelManager.h"
#include "particles/ParticleManager.h"
#include "players/PlayerController.h"
#include "players/PlayerManager.h"

namespace halvorn {
namespace {

/// A ring of wall tiles surrounds those of the map.
constexpr int BorderTiles = 2;

/// World units between two bosses at their start.
constexpr float BossSpacing = 2;

constexpr Vec3 AboveFloor{0, 0.1f, 0};

/// The part of an attempt's progress that drawing the layout fills.
constexpr float LayoutShareOfProgress = 0.25f;

} // namespace

MapGenerator::MapGenerator(const MapGeneratorSettings& settings, MapDrawer* drawer)
    : Component(UpdateStage::Never, LateStage::Never), _settings(settings), _drawer(drawer),
      _terrain(std::make_shared<FloorTerrain>()) {}

MapGenerator::~MapGenerator() = default;

void MapGenerator::Start() {
    LoadingManager::Instance()->OnNavMeshGeneration.Subscribe(this,
                                                              [this] { StartRoutine(this, GenerateNavMeshAsync()); });
}

void MapGenerator::GenerateMap() {
    // An attempt still under way is stopped before the flags and the progress are reset, so that
    // two never write them in turn. The count goes to the planner, which drops the minimum
    // distance once it passes MaxAttempts.
    _attempt.Stop();
    _isGeneratingMap = true;
    _isFailed = false;
    _progress = 0;
    ++_attempts;
    _attempt = StartRoutine(this, RunAttempt());
}

float MapGenerator::Scale() const {
    return _settings.Scale;
}

int MapGenerator::BorderSize() const {
    return _settings.PointsPerTile;
}

Vec3 MapGenerator::GetBossPosition(int bossIndex) const {
    const MapConfiguration& map = *LevelManager::CurrentMap();
    // Centres the row on the end point: three bosses stand at -2, 0 and 2, two at -1 and 1. The
    // row then turns by the same angle as the stamped boss area.
    const float across =
        BossSpacing * (static_cast<float>(bossIndex) - static_cast<float>(map.NumberOfBosses() - 1) / 2);
    const float ahead = Scale() * static_cast<float>(LevelManager::CurrentBossArea()->BossOffset());
    return _route.End + AngleAxis(_route.BossAreaAngle(), Axis::Up) * Vec3(across, 0, ahead);
}

std::span<const float> MapGenerator::MapHeights() const {
    return _terrain->Heights();
}

std::span<const Vec3> MapGenerator::MapNormals() const {
    return _terrain->Normals();
}

float MapGenerator::MaxFloorHeight() const {
    return _terrain->MaxHeight();
}

float MapGenerator::GetHeight(Vec3 worldPosition) const {
    return _terrain->HeightAt(worldPosition);
}

void MapGenerator::RefreshNavigationSurface() {
    NavigationGrid& grid = _bossSurface.Grid;
    // Cells and buckets share one index, so there must be a bucket for each cell.
    const std::span<const EntityBucket> buckets = EntityManager::Instance()->Buckets();
    for (int index = 0; index < grid.CellCount(); ++index)
        grid.SetOpen(grid.CellOf(index), buckets[index].IsWalkable());
}

Routine MapGenerator::RunAttempt() {
    try {
        co_await GenerateAsync();
    } catch (...) {
        Log::CurrentException("floor generation");
    }
    // However an attempt ends short of its goal, the loader must hear of it, or it would wait for ever.
    _isFailed = _progress < 1;
    _isGeneratingMap = false;
}

Routine MapGenerator::GenerateAsync() {
    const LevelManager& levels = *LevelManager::Instance();
    // Lives in this routine's frame, so the references handed to BuildTerrain and HandOver stay
    // valid while those are awaited.
    LevelPlanner planner(_settings, *LevelManager::CurrentMap(), *LevelManager::CurrentBossArea(), _attempts);
    // The loader retries at once, so even the earliest failure must let a frame pass.
    co_await Reached(0);
    if (!planner.BeginLayout())
        co_return;
    for (float share = 0; share < 1;) {
        // One step each frame; a share of 0.5 shows as a progress of 0.125. The loop must end at
        // 1, since the planner has dropped its run by then.
        share = planner.DrawLayoutStep();
        co_await Reached(share * LayoutShareOfProgress);
    }
    co_await Reached(0.3f);

    // The view goes to the start even when this attempt is given up, and the next starts from there.
    planner.FindStartAndEndPoints(levels.GetNumberOfChests());
    _route = planner.Route();
    MovePlayerToStart();
    if (!planner.CheckStartAndEndApart())
        co_return;
    co_await Reached(0.35f);

    planner.StampBossArea();
    co_await Reached(0.4f);

    // Has to follow the stamp, which can close the way or open one, and fills the reachable cells
    // that the next two steps use.
    if (!planner.CheckConnection())
        co_return;
    planner.RemoveDeadFloor();
    co_await Reached(0.45f);
    co_await Reached(0.48f);

    if (!planner.CheckChestPoints(levels.IsFinalLevel()))
        co_return;
    co_await Reached(0.5f);

    co_await BuildTerrain(planner.Layout());
    co_await HandOver(planner);
    Log::Info("Done creating map");
    _progress = 1;
}

Routine MapGenerator::BuildTerrain(const LevelLayout& layout) {
    const MapConfiguration& map = *LevelManager::CurrentMap();
    // The single number widens both axes: 8 by 6 tiles become 10 by 8, with one border tile on
    // each side.
    const IVec2 tileCount = IVec2(map.HorizontalTileCount(), map.VerticalTileCount()) + BorderTiles;
    _size = layout.Pixels().Size();
    _gridGraph = layout.Grid();
    co_await Reached(0.55f);

    // Built aside and published only once its seams are smooth, so MapHeights and GetHeight answer
    // from the earlier terrain during the wait. Smoothing is left out of the constructor to give
    // it a frame of its own.
    auto terrain = std::make_shared<FloorTerrain>(layout.Pixels(), tileCount, map.InvertHeight(), _settings, false);
    co_await Reached(0.633f);
    terrain->SmoothSeams();
    _terrain = std::move(terrain);
    co_await Reached(0.7f);
    co_await Reached(0.75f);

    _heightMap = std::make_shared<Texture>(_terrain->PaintHeightMap());
    co_await Reached(0.85f);
}

Routine MapGenerator::HandOver(const LevelPlanner& planner) {
    EntityManager::Instance()->Initialize(planner.ChestPoints(), _route.Start, _route.End, planner.Layout().Pixels(),
                                          Scale(), _route.BossAreaAngle());
    co_await Reached(0.875f);

    ParticleManager::Instance()->Initialize(Scale(), Width(), Height());
    co_await Reached(0.9f);

    ActionManager::Instance()->Initialize(Scale(), Width(), Height());
    co_await Reached(0.925f);

    OnOverlayInitializing.Raise();
    co_await Reached(0.95f);

    if (_drawer)
        _drawer->Initialize(_terrain, *LevelManager::CurrentMap(), Scale());
}

Routine MapGenerator::GenerateNavMeshAsync() {
    _isGeneratingNavMesh = true;
    co_await NextFrame();
    // Nothing waits from here on, so no later frame finds the flag down with the grid still
    // unfilled.
    _isGeneratingNavMesh = false;
    _bossSurface.Grid = NavigationGrid(Width(), Height(), Scale());
    RefreshNavigationSurface();
    PropsManager::Instance()->HideAllProps();
}

// Sets the progress at once, but the frame passes only when the caller awaits the result. An
// attempt that stops leaves its last value, below 1, for RunAttempt to judge.
Wait MapGenerator::Reached(float progress) {
    _progress = progress;
    return NextFrame();
}

void MapGenerator::MovePlayerToStart() const {
    // Camera and player may each be missing, and the other is still moved.
    if (CameraController* rig = CameraController::Instance())
        rig->Owner().SetPosition(_route.Start);
    if (const PlayerController* robot = PlayerManager::Instance()->FirstPlayer().CurrentInstance())
        robot->MovementController()->Teleport(_route.Start + AboveFloor);
}

} // namespace halvorn
