/*
 * Searches for ways from the camera's cell to the gate and to the closed chests, in slices spread
 * over frames. Initialize must run first: it builds the grid, sets the goals and starts the
 * searches. Update then polls them, and each answer leads to the next search. The chest searches
 * form a sweep, whose best path is published only when the last of them has answered. Once the
 * boss is alarmed nothing new is scheduled, and the last paths stay.
 */
#include "levels/MarkerPathsController.h"

#include "control/CameraController.h"
#include "core/loading/LoadingManager.h"
#include "core/shell/UpdateManager.h"
#include "engine/scene/SceneObject.h"
#include "horde/EntityManager.h"
#include "levels/floor/MapGenerator.h"
#include "levels/props/ChestController.h"
#include "levels/props/GateController.h"
#include "levels/props/PropsManager.h"

namespace halvorn {
namespace {

/// The cells that one search examines in a frame. A way across a whole level takes some twenty frames.
constexpr int CellsPerFrame = 300;

} // namespace

MarkerPathsController::MarkerPathsController(NeighbourMode neighbourMode)
    : Component(UpdateStage::Normal, LateStage::Never), _neighbourMode(neighbourMode) {}

void MarkerPathsController::Initialize(std::span<const EntityBucket> buckets, int width, int height, float scale) {
    _grid = NavigationGrid(width, height, scale, _neighbourMode);
    // The buckets are read by the grid's own cell index, so they must be in that order and cover
    // every cell.
    for (int index = 0; index < _grid.CellCount(); ++index)
        _grid.SetOpen(_grid.CellOf(index), buckets[index].IsWalkable() || buckets[index].IsMarginal());

    _chestSearches.clear();
    for (const Handle<ChestController>& chest : PropsManager::Instance()->ChestControllers()) {
        // A chest may stand on a bucket that is not walkable. Its cell is opened so that a path
        // can end there.
        _grid.SetOpen({chest->BucketX(), chest->BucketY()}, true);
        _chestSearches.emplace_back().Goal = CellOf(chest->Owner().Position());
    }

    _gateSearch = {};
    _gateSearch.Goal = CellOf(GateController::Position());
    // Opens the nine cells around the gate's centre: a goal of (10, 20) opens (9, 19) to (11, 21).
    for (int y = -1; y <= 1; ++y) {
        for (int x = -1; x <= 1; ++x)
            _grid.SetOpen(_gateSearch.Goal + IVec2(x, y), true);
    }

    // The buffers are given room for the longest path now, so that the assignments during play
    // need not allocate.
    const size_t longest = _gateSearch.Finder.Reserve(_grid);
    for (Search& search : _chestSearches)
        search.Finder.Reserve(_grid);
    for (std::vector<IVec2>* path : {&_pathToBoss, &_pathToChest, &_pathToChestCandidate})
        path->reserve(longest);

    ScheduleGateSearch();
    ScheduleChestSweep();
}

void MarkerPathsController::Update() {
    const MapGenerator* generator = MapGenerator::Instance();
    // Returning here only holds the searches up; they go on from where they were.
    if ((generator && generator->IsGeneratingMap()) || UpdateManager::IsPaused() || LoadingManager::IsLoading())
        return;
    if (Poll(_gateSearch))
        TakeGateAnswer();
    for (int chest = 0; chest < std::ssize(_chestSearches); ++chest) {
        if (Poll(_chestSearches[chest]))
            TakeChestAnswer(chest);
    }
}

IVec2 MarkerPathsController::CellOf(Vec3 position) const {
    return {ToInt(position.x / _grid.CellSize()), ToInt(position.z / _grid.CellSize())};
}

void MarkerPathsController::Schedule(Search& search) {
    search.IsBusy = true;
    // Neither grid nor goal ever changes, so from the same cell the last answer still holds.
    const IVec2 start = CellOf(CameraController::Instance()->Owner().Position());
    // The initial Start of IntMin matches no real cell, so the first call begins a search. If the
    // camera is still in the same cell, only IsBusy is set, and the finder's finished answer is
    // taken again.
    if (std::exchange(search.Start, start) != start)
        search.Finder.Begin(_grid, start, search.Goal);
}

bool MarkerPathsController::Poll(Search& search) {
    if (!search.IsBusy || !search.Finder.Advance(CellsPerFrame))
        return false;
    // Cleared so that an answer is taken once for each scheduling.
    search.IsBusy = false;
    return true;
}

void MarkerPathsController::ScheduleGateSearch() {
    if (!EntityManager::Instance()->IsBossAlarmed())
        Schedule(_gateSearch);
}

void MarkerPathsController::ScheduleChestSweep() {
    if (EntityManager::Instance()->IsBossAlarmed())
        return;
    const std::span<const Handle<ChestController>> chests = PropsManager::Instance()->ChestControllers();
    for (size_t chest = 0; chest < _chestSearches.size(); ++chest) {
        // Opened chests and chests that are gone are left out of the sweep and of the count. When
        // none is left, no answer comes in to start another sweep.
        if (chests[chest] && !chests[chest]->WasOpen()) {
            Schedule(_chestSearches[chest]);
            ++_busyChestFinderCount;
        }
    }
}

void MarkerPathsController::TakeGateAnswer() {
    if (const SquareGridPathFinder& finder = _gateSearch.Finder; finder.ReachedGoal())
        _pathToBoss.assign(finder.Path().begin(), finder.Path().end());
    ScheduleGateSearch();
}

void MarkerPathsController::TakeChestAnswer(int chest) {
    const SquareGridPathFinder& finder = _chestSearches[chest].Finder;
    const size_t length = finder.Path().size();
    const size_t shortest = _pathToChestCandidate.size();
    // An empty candidate means that this sweep has found nothing yet, so the first way found is
    // taken. After that, 9 cells replace 12.
    const bool isBest = shortest == 0 || length < shortest || (length == shortest && chest == _previousChestPathIndex);
    if (finder.ReachedGoal() && isBest)
        _pathToChestCandidate.assign(finder.Path().begin(), finder.Path().end());
    // Until the last search of the sweep has answered, the candidate stays private and PathToChest
    // keeps showing the previous result.
    if (--_busyChestFinderCount > 0)
        return;

    // Swapping exchanges the buffers instead of copying the cells, and both keep their reserved
    // room.
    if (!_pathToChestCandidate.empty())
        std::swap(_pathToChest, _pathToChestCandidate);
    _pathToChestCandidate.clear();
    _previousChestPathIndex = chest;
    ScheduleChestSweep();
}

} // namespace halvorn
