/*
 * Answers questions about a floor of open and closed cells by mapping world positions to cells and
 * testing those. Both line queries share WalkLine and differ only in what ends the walk.
 * NearestOpenCell underlies NearestPoint and ConstrainStep, which bring positions back onto the
 * floor. All reads of a cell's state go through IsOpen, which treats cells outside the grid as
 * closed, so searches may run over the border.
 */
#include "engine/navigation/NavigationGrid.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Scalar.h"

namespace halvorn {
namespace {

/// How far inside its cell a clamped point stays, in cells, so that rounding cannot put it into the neighbour.
constexpr float CellInset = 0.01f;

/// Calls `visit` for each cell under a line, stepping along one axis at a time. Stops when `visit` returns false.
template <class Visit>
bool WalkLine(const NavigationGrid& grid, const Vec3& from, const Vec3& to, Visit visit) {
    const Vec2 start = XZ(from) / grid.CellSize();
    const Vec2 span = XZ(to) / grid.CellSize() - start;
    const IVec2 last = grid.CellAt(to);
    const IVec2 step(span.x < 0 ? -1 : 1, span.y < 0 ? -1 : 1);

    IVec2 cell = grid.CellAt(from);
    // The fraction of the line at which it next leaves the cell along an axis. An axis that has
    // arrived reports Infinity, which avoids dividing by a span of 0 and keeps the walk from
    // overshooting `last`.
    const auto nextCrossing = [&](int axis) {
        if (cell[axis] == last[axis])
            return Infinity;
        const int border = cell[axis] + (step[axis] > 0 ? 1 : 0);
        return (static_cast<float>(border) - start[axis]) / span[axis];
    };
    while (visit(cell)) {
        if (cell == last)
            return true;
        // From (0.5, 0.5) to (2.5, 1.5) with cells of size 1, the crossings lead through (0, 0),
        // (1, 0), (1, 1) and (2, 1). At an exact corner the x step goes first.
        const int axis = nextCrossing(0) <= nextCrossing(1) ? 0 : 1;
        cell[axis] += step[axis];
    }
    return false;
}

} // namespace

// _open is sized by CellCount(), so _width and _height must stay declared before it.
NavigationGrid::NavigationGrid(int width, int height, float cellSize, NeighbourMode neighbours)
    : _width(width), _height(height), _cellSize(cellSize), _neighbours(neighbours), _open(CellCount(), 0) {}

IVec2 NavigationGrid::CellAt(const Vec3& position) const {
    return {FloorToInt(position.x / _cellSize), FloorToInt(position.z / _cellSize)};
}

Vec3 NavigationGrid::CenterOf(IVec2 cell) const {
    return FromXZ((Vec2(cell) + 0.5f) * _cellSize);
}

void NavigationGrid::SetOpen(IVec2 cell, bool isOpen) {
    // Setting a cell to the state it already has leaves the revision alone, which spares followers
    // a needless new plan.
    if (!Contains(cell) || IsOpen(cell) == isOpen)
        return;
    _open[IndexOf(cell)] = isOpen ? 1 : 0;
    ++_revision;
}

// Only the cells being entered or passed are tested, so a step out of a closed `cell` can succeed.
bool NavigationGrid::CanStep(IVec2 cell, IVec2 offset) const {
    if (!IsOpen(cell + offset))
        return false;
    if (offset.x == 0 || offset.y == 0)
        return true;
    return _neighbours == NeighbourMode::Eight && IsOpen({cell.x + offset.x, cell.y}) &&
           IsOpen({cell.x, cell.y + offset.y});
}

bool NavigationGrid::AreConnected(IVec2 from, IVec2 to) const {
    const IVec2 offset = to - from;
    // The range check must come first: CanStep would accept an offset of (2, 0) without looking at
    // the cell between.
    return std::abs(offset.x) <= 1 && std::abs(offset.y) <= 1 && CanStep(from, offset);
}

std::optional<IVec2> NavigationGrid::NearestOpenCell(const Vec3& position) const {
    // An empty grid would give the clamp an upper limit below its lower one.
    if (_open.empty())
        return std::nullopt;
    const IVec2 origin = glm::clamp(CellAt(position), IVec2(0), IVec2(_width - 1, _height - 1));
    if (IsOpen(origin))
        return origin;

    std::optional<IVec2> nearest;
    float nearestDistance = Infinity;
    const auto consider = [&](IVec2 cell) {
        if (!IsOpen(cell))
            return;
        const float distance = Distance(ClampIntoCell(position, cell), position);
        if (distance < nearestDistance) {
            nearest = cell;
            nearestDistance = distance;
        }
    };
    // A corner of one ring can be farther away than a side of a later ring, so the first hit does not end the search.
    const int lastRing = std::max(_width, _height);
    // Cells of a ring are at least ring - 1 cells away, so the search ends once that bound reaches
    // the best distance.
    for (int ring = 1; ring <= lastRing && static_cast<float>(ring - 1) * _cellSize < nearestDistance; ++ring) {
        // Each side leaves its last corner to the next side, so ring 1 visits its 8 cells once
        // each.
        for (int along = -ring; along < ring; ++along) {
            consider(origin + IVec2(along, -ring));
            consider(origin + IVec2(ring, along));
            consider(origin + IVec2(-along, ring));
            consider(origin + IVec2(-ring, -along));
        }
    }
    return nearest;
}

Vec3 NavigationGrid::NearestPoint(const Vec3& position) const {
    if (IsOpen(CellAt(position)))
        return position;
    const std::optional<IVec2> cell = NearestOpenCell(position);
    return cell ? ClampIntoCell(position, *cell) : position;
}

Vec3 NavigationGrid::ConstrainStep(const Vec3& from, const Vec3& to) const {
    const std::optional<IVec2> fromCell = NearestOpenCell(from);
    const std::optional<IVec2> toCell = NearestOpenCell(to);
    // Anything longer than one step between cells is refused, even over open floor, and ends at
    // `from`. With no open cell at all, `to` is returned unchanged.
    const bool isAllowed = !fromCell || !toCell || AreConnected(*fromCell, *toCell);
    return NearestPoint(isAllowed ? to : from);
}

bool NavigationGrid::HasLineOfSight(const Vec3& from, const Vec3& to) const {
    return WalkLine(*this, from, to, [this](IVec2 cell) { return IsOpen(cell); });
}

std::vector<IVec2> NavigationGrid::CellsOnLine(const Vec3& from, const Vec3& to) const {
    std::vector<IVec2> cells;
    WalkLine(*this, from, to, [&](IVec2 cell) {
        // Closed cells are listed too; only leaving the grid cuts the list short, and a start
        // outside gives an empty one.
        if (!Contains(cell))
            return false;
        cells.push_back(cell);
        return true;
    });
    return cells;
}

NavigationGrid NavigationGrid::ReachableFrom(IVec2 start) const {
    NavigationGrid reached(_width, _height, _cellSize, _neighbours);
    std::vector<IVec2> frontier;
    // `reached` doubles as the record of visited cells. Marking a cell before it is pushed means
    // it enters the frontier only once; a closed start leaves everything closed.
    const auto reach = [&](IVec2 cell) {
        if (!IsOpen(cell) || reached.IsOpen(cell))
            return;
        reached.SetOpen(cell, true);
        frontier.push_back(cell);
    };
    reach(start);
    // Diagonal steps cut no corners, so they reach nothing that the four sides do not.
    while (!frontier.empty()) {
        const IVec2 cell = frontier.back();
        frontier.pop_back();
        for (const IVec2 side : {IVec2(1, 0), IVec2(-1, 0), IVec2(0, 1), IVec2(0, -1)})
            reach(cell + side);
    }
    return reached;
}

Vec3 NavigationGrid::ClampIntoCell(const Vec3& position, IVec2 cell) const {
    const Vec2 low = (Vec2(cell) + CellInset) * _cellSize;
    const Vec2 high = (Vec2(cell) + (1 - CellInset)) * _cellSize;
    return {std::clamp(position.x, low.x, high.x), position.y, std::clamp(position.z, low.y, high.y)};
}

} // namespace halvorn
