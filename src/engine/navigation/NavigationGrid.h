#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/base/NamedEnum.h"
#include "engine/math/Vector.h"

namespace halvorn {

/// Which cells a step may lead to. A diagonal step never cuts a corner: both cells beside it must be open.
NAMED_ENUM(NeighbourMode, Four = 0, Eight);

/// A floor plan of square cells, each open or closed. Cell (x, y) covers world x and z from (x, y) * CellSize up to
/// the next cell, and its node stands at its centre. Everything outside the grid is closed.
class NavigationGrid {
public:
    NavigationGrid() = default;

    /// A grid whose cells are all closed.
    NavigationGrid(int width, int height, float cellSize, NeighbourMode neighbours = NeighbourMode::Eight);

    int Width() const { return _width; }
    int Height() const { return _height; }
    int CellCount() const { return _width * _height; }
    float CellSize() const { return _cellSize; }
    NeighbourMode Neighbours() const { return _neighbours; }

    /// Rises whenever a cell changes, so that followers can tell when their path may be stale.
    uint32_t Revision() const { return _revision; }

    bool Contains(IVec2 cell) const { return cell.x >= 0 && cell.y >= 0 && cell.x < _width && cell.y < _height; }
    int IndexOf(IVec2 cell) const { return cell.x + cell.y * _width; }
    IVec2 CellOf(int index) const { return {index % _width, index / _width}; }

    /// The cell under a world position; it may lie outside the grid.
    IVec2 CellAt(const Vec3& position) const;

    /// The world position of a cell's node, at height 0.
    Vec3 CenterOf(IVec2 cell) const;

    bool IsOpen(IVec2 cell) const { return Contains(cell) && _open[IndexOf(cell)] != 0; }

    /// Opens or closes a cell; a cell outside the grid is ignored.
    void SetOpen(IVec2 cell, bool isOpen);

    /// Whether one step by `offset` (each axis -1 to 1) from `cell` is allowed.
    bool CanStep(IVec2 cell, IVec2 offset) const;

    /// Whether the cells are the same, or one step apart.
    bool AreConnected(IVec2 from, IVec2 to) const;

    /// The open cell closest to a position, or nothing when no cell is open.
    std::optional<IVec2> NearestOpenCell(const Vec3& position) const;

    /// The position itself when its cell is open, else the closest point of the closest open cell. Keeps the height.
    Vec3 NearestPoint(const Vec3& position) const;

    /// Where a short push from `from` to `to` ends: as near to `to` as the floor allows, never beyond a wall.
    Vec3 ConstrainStep(const Vec3& from, const Vec3& to) const;

    /// Whether every cell under the straight line between two positions is open.
    bool HasLineOfSight(const Vec3& from, const Vec3& to) const;

    /// The cells under the straight line between two positions, in order, each sharing a side with the next.
    std::vector<IVec2> CellsOnLine(const Vec3& from, const Vec3& to) const;

    /// A copy in which only the cells that can be walked to from `start` are open.
    NavigationGrid ReachableFrom(IVec2 start) const;

private:
    Vec3 ClampIntoCell(const Vec3& position, IVec2 cell) const;

    int _width = 0;
    int _height = 0;
    float _cellSize = 1;
    NeighbourMode _neighbours = NeighbourMode::Eight;
    uint32_t _revision = 0;
    std::vector<uint8_t> _open;
};

} // namespace halvorn
