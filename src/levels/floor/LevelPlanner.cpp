/*
 * Turns a map's graph into a floor plan with a start, an end and chest points, or gives the
 * attempt up. The graph run yields the layout and the room centres; from these comes the route,
 * whose end receives the boss area. CheckConnection then records what can be reached from the
 * start, and the two steps after it work from that record. The attempt number decides whether
 * start and end must keep a minimum distance.
 */
#include "levels/floor/LevelPlanner.h"

#include <chrono>

#include "data/maps/BossAreaConfiguration.h"
#include "data/maps/BossAreaLayout.h"
#include "data/maps/MapConfiguration.h"
#include "engine/base/Log.h"
#include "levels/floor/MapGeneratorSettings.h"
#include "levels/floor/MapGraphRunner.h"

namespace halvorn {
namespace {

/// World units from the start point within which there must be floor.
constexpr float StartTolerance = 1;

} // namespace

LevelPlanner::LevelPlanner(const MapGeneratorSettings& settings, const MapConfiguration& map,
                           const BossAreaConfiguration& bossArea, int attempt)
    : _settings(settings), _map(map), _bossArea(bossArea), _attempt(attempt) {}

// Defined here because unique_ptr needs the complete MapGraphRun to delete it, and the header only
// declares that class.
LevelPlanner::~LevelPlanner() = default;

bool LevelPlanner::DrawLayout() {
    if (!BeginLayout())
        return false;
    while (DrawLayoutStep() < 1) {
    }
    return true;
}

bool LevelPlanner::BeginLayout() {
    const MapGraphInputs inputs{
        .Size = IVec2(_map.HorizontalTileCount(), _map.VerticalTileCount()) * _settings.PointsPerTile,
        .BorderSize = _settings.PointsPerTile,
        .MinRoomDivisionRange = _map.RoomDivisionRange().min,
        .MaxRoomDivisionRange = _map.RoomDivisionRange().max,
    };
    Log::Info("Graph runner, run!");
    _run = std::make_unique<MapGraphRun>(*_map.Graph(), inputs, Random::Fork());
    if (!_run->IsValid()) {
        Log::Error("Graph runner ran into and error. Restarting!");
        return false;
    }
    return true;
}

float LevelPlanner::DrawLayoutStep() {
    if (_run->Step())
        return static_cast<float>(_run->StepsDone()) / MapGraphRun::StepCount;
    // The run is over: its results move out and it is dropped, so no further step may be taken
    // without a new BeginLayout.
    MapGraphOutputs outputs = _run->TakeOutputs();
    Log::Info("Map data processed");
    _layout.emplace(std::move(outputs.MapData), _settings.Threshold, _settings.Scale);
    _roomCenters = std::move(outputs.CenterPoints);
    _run.reset();
    return 1;
}

void LevelPlanner::FindStartAndEndPoints(int chestCount) {
    Log::Info("Find start and end points");
    // With -1 every distance passes, so an attempt past MaxAttempts accepts rooms however close
    // they are.
    _minimumDistance = _attempt <= _settings.MaxAttempts ? _settings.BossAreaRadius : -1;
    if (_roomCenters.size() > 1)
        RouteBetweenRooms(_minimumDistance);
    else
        RouteAcrossArena();

    // Exact comparison works because the ends of a room route are copies of entries in this list.
    // Of 9 distinct points 7 remain, and the shuffle makes the cut to chestCount a random pick.
    std::erase_if(_centerPointers, [this](Vec3 point) { return point == _route.Start || point == _route.End; });
    Random::Shuffle(_centerPointers);
    _centerPointers.resize(std::min<size_t>(_centerPointers.size(), std::max(chestCount, 0)));
}

bool LevelPlanner::CheckStartAndEndApart() const {
    // A route found between rooms already exceeds the minimum, so what fails here is the empty
    // route, with both ends at zero, or an arena whose start is too near its middle.
    if (Distance(_route.Start, _route.End) <= _minimumDistance) {
        Log::Error("Start point and end point are to close. Restarting!");
        return false;
    }
    return true;
}

void LevelPlanner::StampBossArea() {
    _layout->Merge(Rotate(_bossArea.Texture()->Pixels(), _route.BossAreaAngle()), _route.End);
}

bool LevelPlanner::CheckConnection() {
    _reachable = _layout->ReachableFrom(_route.Start);
    if (!IsCloseToOpenCell(_reachable, _route.End)) {
        Log::Warning("Map is broken, there is no way between start and end point. Restarting!");
        return false;
    }
    // ReachableFrom begins at the nearest open cell, which can lie some way off when the start is
    // inside a wall. The dereference relies on the check above having found an open cell.
    if (Distance(_reachable.CenterOf(*_reachable.NearestOpenCell(_route.Start)), _route.Start) > StartTolerance) {
        Log::Warning("Map is broken, start point is in the wall. Restarting!");
        return false;
    }
    return true;
}

void LevelPlanner::RemoveDeadFloor() {
    const auto begun = std::chrono::steady_clock::now();
    const int removed = _layout->RemoveDeadFloor(_reachable);
    const std::chrono::duration<float, std::milli> elapsed = std::chrono::steady_clock::now() - begun;
    Log::Info("Dead buckets cleanup took <color=white>{:.1f} ms</color>. {} pixels got removed.\n",
              std::trunc(elapsed.count() * 10) / 10, removed);
}

bool LevelPlanner::CheckChestPoints(bool isFinalLevel) {
    std::erase_if(_centerPointers, [this](Vec3 point) {
        const bool isCutOff = !IsCloseToOpenCell(_reachable, point);
        if (isCutOff)
            Log::Warning("Removing center point!");
        return isCutOff;
    });
    // Two points must survive, so outside the final level a chestCount below 2 fails each attempt.
    if (_centerPointers.size() <= 1 && !isFinalLevel) {
        Log::Warning("Map is broken, not enough chest points. Restarting!");
        return false;
    }
    return true;
}

void LevelPlanner::RouteBetweenRooms(float minimumDistance) {
    for (const IVec2 center : _roomCenters) {
        // Room centres are counted without the border, so one tile of points is added to reach
        // layout pixels: with 16 points per tile, (5, 7) becomes (21, 23).
        if (const std::optional<Vec3> position = _layout->PlaceCenter(center + _settings.PointsPerTile))
            _centerPointers.push_back(*position);
    }
    Log::Info("Found {} valid center points.", _centerPointers.size());
    Random::Shuffle(_centerPointers);
    _route = _layout->FindLongestRoute(_centerPointers, minimumDistance, _bossArea.CheckRotationDistance())
                 .value_or(LevelRoute{});
}

void LevelPlanner::RouteAcrossArena() {
    // The approach stays at the world's origin, which is where the arena's gate faces.
    _route.Start = _settings.FinalBossLevelPlayerStartPosition;
    _route.End = _layout->PositionOf(_layout->Pixels().Size() / 2);
}

} // namespace halvorn
