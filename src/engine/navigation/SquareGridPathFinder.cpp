/*
 * Runs A* over grid cells with up to eight steps from each, and keeps the frontier as a binary
 * heap. Begin takes a new search number and offers the start; Advance then takes the best waiting
 * cell, settles it and offers its neighbours, until Finish walks the parents back from the settled
 * cell nearest to the goal. Heap entries and nodes refer to each other, so moves within the heap
 * go through Put. The grid is held by pointer from Begin to Finish.
 */
#include "engine/navigation/SquareGridPathFinder.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace halvorn {
namespace {

constexpr float DiagonalCost = std::numbers::sqrt2_v<float>;

/// Open floor holds many equally short paths. Trusting the estimate a hair more follows one of them to its end.
constexpr float TieBreak = 1.0001f;

// The cost of the way over open floor: from (0, 0) to (5, 2) it is 5 + 0.414 * 2 = 5.83, the same
// as 3 straight steps and 2 diagonal ones.
float OctileDistance(IVec2 from, IVec2 to) {
    const Vec2 span = glm::abs(Vec2(to) - Vec2(from));
    return std::max(span.x, span.y) + (DiagonalCost - 1) * std::min(span.x, span.y);
}

} // namespace

size_t SquareGridPathFinder::Reserve(const NavigationGrid& grid) {
    // A path visits a cell at most once, and a cell waits in the frontier at most once.
    const auto cells = static_cast<size_t>(grid.CellCount());
    // Old nodes need no clearing, since their search number marks them as unseen.
    _nodes.resize(cells);
    _frontier.reserve(cells);
    _path.reserve(cells);
    return cells;
}

bool SquareGridPathFinder::Find(const NavigationGrid& grid, IVec2 start, IVec2 goal) {
    Begin(grid, start, goal);
    Advance(IntMax);
    return _reachedGoal;
}

bool SquareGridPathFinder::FindBetween(const NavigationGrid& grid, const Vec3& start, const Vec3& goal) {
    const IVec2 nowhere(-1);
    return Find(grid, grid.NearestOpenCell(start).value_or(nowhere), grid.NearestOpenCell(goal).value_or(nowhere));
}

void SquareGridPathFinder::Begin(const NavigationGrid& grid, IVec2 start, IVec2 goal) {
    _grid = &grid;
    _goal = goal;
    ++_search;
    Reserve(grid);
    _frontier.clear();
    _nearest = -1;
    _nearestDistanceSquared = Infinity;

    if (grid.IsOpen(start))
        Offer(start, -1, 0);
}

bool SquareGridPathFinder::Advance(int cellBudget) {
    for (; cellBudget > 0 && !IsComplete(); --cellBudget) {
        // Settling the goal makes the distance 0, but it takes one more turn of the loop to notice
        // and finish. A goal out of reach is found out only when the frontier runs dry.
        if (_frontier.empty() || _nearestDistanceSquared == 0) {
            Finish();
            break;
        }
        Settle(TakeBest());
    }
    return IsComplete();
}

bool SquareGridPathFinder::IsWorse(const Candidate& a, const Candidate& b) {
    return a.Estimate > b.Estimate;
}

void SquareGridPathFinder::Offer(IVec2 cell, int parent, float cost) {
    const int index = _grid->IndexOf(cell);
    Node& node = _nodes[index];
    if (node.Search == _search && (node.IsSettled || node.Cost <= cost))
        return;
    // A cell seen before in this search and not settled still waits, and only moves up for its lower cost.
    const bool isWaiting = node.Search == _search;
    // This resets IsSettled, which may be left from an older search, but keeps Place, which a
    // waiting cell still needs.
    node = {.Search = _search, .Parent = parent, .Cost = cost, .Place = node.Place};
    const Candidate candidate{cost + TieBreak * OctileDistance(cell, _goal), index};
    if (isWaiting) {
        _frontier[node.Place] = candidate;
    } else {
        node.Place = static_cast<int>(_frontier.size());
        _frontier.push_back(candidate);
    }
    SiftUp(node.Place);
}

int SquareGridPathFinder::TakeBest() {
    const int best = _frontier.front().Index;
    Put(0, _frontier.back());
    _frontier.pop_back();
    if (!_frontier.empty())
        SiftDown(0);
    return best;
}

void SquareGridPathFinder::Put(int place, const Candidate& candidate) {
    _frontier[place] = candidate;
    _nodes[candidate.Index].Place = place;
}

void SquareGridPathFinder::SiftUp(int place) {
    const Candidate moving = _frontier[place];
    while (place > 0) {
        const int parent = (place - 1) / 2;
        if (!IsWorse(_frontier[parent], moving))
            break;
        Put(place, _frontier[parent]);
        place = parent;
    }
    Put(place, moving);
}

void SquareGridPathFinder::SiftDown(int place) {
    const Candidate moving = _frontier[place];
    const int count = static_cast<int>(_frontier.size());
    for (int child = 2 * place + 1; child < count; child = 2 * place + 1) {
        // The children of place p are 2p + 1 and 2p + 2. The better one must rise, or it would end
        // up below a worse sibling.
        if (child + 1 < count && IsWorse(_frontier[child], _frontier[child + 1]))
            ++child;
        if (!IsWorse(moving, _frontier[child]))
            break;
        Put(place, _frontier[child]);
        place = child;
    }
    Put(place, moving);
}

void SquareGridPathFinder::Settle(int index) {
    // Set before the loop below, which also visits the offset (0, 0): Offer turns a settled cell
    // away.
    _nodes[index].IsSettled = true;
    const IVec2 cell = _grid->CellOf(index);
    const float distanceSquared = DistanceSquared(Vec2(cell), Vec2(_goal));
    if (distanceSquared < _nearestDistanceSquared) {
        _nearest = index;
        _nearestDistanceSquared = distanceSquared;
    }

    const float cost = _nodes[index].Cost;
    for (int y = -1; y <= 1; ++y) {
        for (int x = -1; x <= 1; ++x) {
            if (_grid->CanStep(cell, {x, y}))
                Offer(cell + IVec2(x, y), index, cost + (x != 0 && y != 0 ? DiagonalCost : 1));
        }
    }
}

void SquareGridPathFinder::Finish() {
    _path.clear();
    // The start has parent -1, which ends the walk; with no settled cell the path stays empty.
    for (int index = _nearest; index >= 0; index = _nodes[index].Parent)
        _path.push_back(_grid->CellOf(index));
    std::reverse(_path.begin(), _path.end());
    _pathLength = _nearest >= 0 ? _nodes[_nearest].Cost : 0;
    _reachedGoal = _nearestDistanceSquared == 0;
    // Cleared last, as CellOf above still needs the grid; from here on IsComplete is true.
    _grid = nullptr;
}

} // namespace halvorn
