#pragma once

#include "horde/GridWindow.h"

#include <span>
#include <vector>

namespace halvorn {

class BucketGrid;
struct HordeState;

/// A compact copy of who and what stands near the camera, taken before anything moves. The update job reads its
/// neighbours here, never from their records, so each record has one writer and no reader but that one.
///
/// Each row of buckets is packed on its own, so rows can be gathered in parallel and any run of columns is one span.
class Neighbourhood {
public:
    struct Neighbour {
        Vec3 Position{};
        Vec3 Velocity{};
        /// 0 for one that walkers need not mind.
        float Radius;
        int Id;
        /// A living enemy in view, which summons may fight.
        bool IsPrey;
    };

    explicit Neighbourhood(const BucketGrid& grid);

    /// The cells that the copy covers, all of them on the grid.
    const GridRect& Area() const { return _area; }
    void SetArea(const GridRect& area) { _area = area; }
    /// Copies one row of the area.
    void GatherRow(const HordeState& state, int row);

    /// Call `visit` for each neighbour in a rectangle, and for the centre of each bucket there that is a wall's edge.
    template <class Visitor>
    void ForEachNeighbour(const GridRect& cells, Visitor&& visit) const {
        _neighbours.ForEach(cells.Within(_area), visit);
    }
    template <class Visitor>
    void ForEachWall(const GridRect& cells, Visitor&& visit) const {
        _walls.ForEach(cells.Within(_area), visit);
    }

private:
    template <class Item>
    struct Rows {
        Rows(IVec2 size, int itemsPerCell)
            : Stride(size.x + 1), RowCapacity(size.x * itemsPerCell), Starts(Stride * size.y),
              Items(RowCapacity * size.y) {}

        template <class Visitor>
        void ForEach(const GridRect& cells, Visitor& visit) const {
            for (int y = cells.MinY, endY = y + cells.RowCount(); y < endY; ++y)
                for (int i = Starts[y * Stride + cells.MinX], end = Starts[y * Stride + cells.MaxX]; i < end; ++i)
                    visit(Items[i]);
        }

        int Stride;
        int RowCapacity;
        /// For each cell, and for the end of each row: where its items begin.
        std::vector<int> Starts;
        std::vector<Item> Items;
    };

    GridRect _area;
    Rows<Neighbour> _neighbours;
    Rows<Vec3> _walls;
};

} // namespace halvorn
