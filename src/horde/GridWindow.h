#pragma once

#include "engine/math/Vector.h"

#include <algorithm>

namespace halvorn {

/// A rectangle of buckets: columns MinX to MaxX - 1 and rows MinY to MaxY - 1.
struct GridRect {
    int MinX = 0;
    int MaxX = 0;
    int MinY = 0;
    int MaxY = 0;

    /// The cells within `range` buckets of a cell. It is a bucket shorter on the positive sides.
    static GridRect Around(IVec2 cell, float range) {
        const int low = -CeilToInt(range);
        const int high = std::max(low, FloorToInt(range));
        return {cell.x + low, cell.x + high, cell.y + low, cell.y + high};
    }

    /// The cells at most `range` columns and rows away from a cell.
    static constexpr GridRect SquareOf(IVec2 cell, int range) {
        return GridRect{cell.x, cell.x + 1, cell.y, cell.y + 1}.Grown(range);
    }

    constexpr int RowCount() const { return MaxX > MinX && MaxY > MinY ? MaxY - MinY : 0; }
    constexpr GridRect Grown(int by) const { return {MinX - by, MaxX + by, MinY - by, MaxY + by}; }
    /// The cells that are not in a rectangle inside it: those below, above, left and right of that.
    constexpr std::array<GridRect, 4> Outside(const GridRect& inner) const {
        return {{{MinX, MaxX, MinY, inner.MinY},
                 {MinX, MaxX, inner.MaxY, MaxY},
                 {MinX, inner.MinX, inner.MinY, inner.MaxY},
                 {inner.MaxX, MaxX, inner.MinY, inner.MaxY}}};
    }
    /// The cells that are in both.
    constexpr GridRect Within(const GridRect& other) const {
        return {std::max(MinX, other.MinX), std::min(MaxX, other.MaxX), std::max(MinY, other.MinY),
                std::min(MaxY, other.MaxY)};
    }
};

/// What a tilted camera sees of the grid: a trapezoid of rows StartY to EndY, with all bounds included. It is not
/// clipped to the grid.
struct GridWindow {
    /// The columns of the last row, which is the far one.
    int StartTopX = 0;
    int EndTopX = 0;
    /// The columns of the first row.
    int StartBottomX = 0;
    int EndBottomX = 0;
    int StartY = 0;
    int EndY = 0;

    /// The first and last column of a row.
    struct Columns {
        int Left;
        int Right;
    };

    /// The columns `steps` out of `stepCount` of the way from the first row to the last; of the first for a count of 0.
    Columns ColumnsAt(int steps, int stepCount) const {
        const float share = stepCount != 0 ? static_cast<float>(steps) / static_cast<float>(stepCount) : 0;
        const auto between = [share](int bottom, int top) {
            return LerpUnclamped(static_cast<float>(bottom), static_cast<float>(top), share);
        };
        return {ToInt(between(StartBottomX, StartTopX)), CeilToInt(between(EndBottomX, EndTopX))};
    }

    Columns ColumnsOf(int row) const { return ColumnsAt(row - StartY, EndY - StartY); }

    /// Whether a cell lies at least `inset` buckets inside the bounds.
    bool Contains(IVec2 cell, int inset = 0) const {
        if (cell.y < StartY + inset || cell.y > EndY - inset)
            return false;
        const Columns columns = ColumnsOf(cell.y);
        return cell.x >= columns.Left + inset && cell.x <= columns.Right - inset;
    }
};

} // namespace halvorn
