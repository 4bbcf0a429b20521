#pragma once

#include <span>
#include <vector>

#include "engine/base/Singleton.h"
#include "engine/navigation/SquareGridPathFinder.h"
#include "engine/scene/Component.h"

namespace halvorn {

struct EntityBucket;

/// Keeps the paths that the guide markers follow, from the camera to the boss gate and to the nearest closed chest. The
/// searches run again and again, a little each frame, until the boss fight starts.
class MarkerPathsController : public Component, public Singleton<MarkerPathsController> {
public:
    explicit MarkerPathsController(NeighbourMode neighbourMode = NeighbourMode::Eight);

    /// Builds the grid once props, chests and the gate stand, and starts the first searches.
    void Initialize(std::span<const EntityBucket> buckets, int width, int height, float scale);

    /// The cells from the camera's to the goal's; empty until a way has been found. A search that finds none leaves
    /// the last path standing.
    std::span<const IVec2> PathToBoss() const { return _pathToBoss; }
    std::span<const IVec2> PathToChest() const { return _pathToChest; }

    /// One cell for each bucket. It never changes, so a shut gate does not cut a path.
    const NavigationGrid& Grid() const { return _grid; }

protected:
    void Update() override;

private:
    /// The repeated search for one goal.
    struct Search {
        SquareGridPathFinder Finder;
        IVec2 Start{IntMin};
        IVec2 Goal{0};
        bool IsBusy = false;
    };

    IVec2 CellOf(Vec3 position) const;
    void Schedule(Search& search);
    void ScheduleGateSearch();
    void ScheduleChestSweep();
    void TakeGateAnswer();
    void TakeChestAnswer(int chest);

    /// Carries a search on; true in the frame in which it answers.
    static bool Poll(Search& search);

    NeighbourMode _neighbourMode;
    NavigationGrid _grid;

    Search _gateSearch;
    std::vector<IVec2> _pathToBoss;

    std::vector<Search> _chestSearches; ///< In the order of PropsManager's chests.
    int _busyChestFinderCount = 0;
    int _previousChestPathIndex = -1; ///< The chest that closed the last sweep; it wins ties.
    std::vector<IVec2> _pathToChestCandidate;
    std::vector<IVec2> _pathToChest;
};

} // namespace halvorn
