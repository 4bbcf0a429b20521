#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/navigation/NavigationGrid.h"

namespace halvorn {

/// Finds shortest paths on a NavigationGrid with A*, at once or spread over several frames. A goal that cannot be
/// reached gives the path to the reachable cell nearest to it. A finder keeps its storage between searches, so a
/// long-lived one stops allocating.
class SquareGridPathFinder {
public:
    /// Makes room for searches on a grid ahead of the first, so that no search on it asks the heap for memory, and
    /// answers the length of path that there is room for: every cell.
    size_t Reserve(const NavigationGrid& grid);

    /// Searches to the end. True when the goal was reached.
    bool Find(const NavigationGrid& grid, IVec2 start, IVec2 goal);

    /// The same between world positions, each moved to its nearest open cell first.
    bool FindBetween(const NavigationGrid& grid, const Vec3& start, const Vec3& goal);

    /// Starts a search for `Advance` to carry on. The grid must stay as it is until the search is complete.
    void Begin(const NavigationGrid& grid, IVec2 start, IVec2 goal);

    /// Examines at most `cellBudget` more cells. True once the search is complete.
    bool Advance(int cellBudget);

    bool IsComplete() const { return _grid == nullptr; }

    /// Whether the last complete search ended on its goal.
    bool ReachedGoal() const { return _reachedGoal; }

    /// The cells of the last complete search, both ends included. Empty when its start was closed.
    std::span<const IVec2> Path() const { return _path; }

    /// The length of `Path` in cells: a straight step counts 1, a diagonal one the square root of 2.
    float PathLength() const { return _pathLength; }

private:
    struct Node {
        uint32_t Search = 0; ///< The other fields hold only while this is the current search.
        int Parent = -1;
        float Cost = 0;
        bool IsSettled = false;
        int Place = 0; ///< In the frontier, while the cell waits there.
    };

    struct Candidate {
        float Estimate;
        int Index;
    };

    static bool IsWorse(const Candidate& a, const Candidate& b);

    void Offer(IVec2 cell, int parent, float cost);
    /// The frontier is a binary heap, best first, that holds each waiting cell once and knows where.
    int TakeBest();
    void Put(int place, const Candidate& candidate);
    void SiftUp(int place);
    void SiftDown(int place);
    void Settle(int index);
    void Finish();

    const NavigationGrid* _grid = nullptr;
    IVec2 _goal{0};
    uint32_t _search = 0;
    std::vector<Node> _nodes;
    std::vector<Candidate> _frontier;
    int _nearest = -1; ///< The settled cell nearest to the goal.
    float _nearestDistanceSquared = 0;

    std::vector<IVec2> _path;
    float _pathLength = 0;
    bool _reachedGoal = false;
};

} // namespace halvorn
