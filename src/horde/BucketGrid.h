#pragma once

#include "horde/EntityBucket.h"
#include "horde/GridWindow.h"

#include <vector>

namespace halvorn {

class Image;

/// The level's floor as square buckets, one for each pixel of its layout. Every question of who stands where is
/// answered here, in place of a physics engine.
///
/// A flat index is checked only against the size of the array, so one beyond a row's end is the next row's start. A
/// level keeps a solid border for that reason.
class BucketGrid {
public:
    BucketGrid() = default;
    /// Of that many buckets, which do not exist until a layout is read. The jobs that work on the grid need only its
    /// size to be made.
    BucketGrid(IVec2 size, float mapScale);
    /// Red marks floor, little green a wall's edge, much blue the boss area and little blue its entrance.
    BucketGrid(const Image& layout, float mapScale);

    /// Builds the buckets anew from a layout, which is to be of the size the grid was made with.
    void Read(const Image& layout);

    int Width() const { return _width; }
    int Height() const { return _height; }
    /// The side of a bucket in world units.
    float Scale() const { return _scale; }
    GridRect Bounds() const { return {0, _width, 0, _height}; }

    /// Truncates towards zero.
    IVec2 CellAt(Vec3 position) const { return {ToInt(position.x / _scale), ToInt(position.z / _scale)}; }
    /// The corner of a cell that is nearest the origin.
    Vec3 CornerOf(IVec2 cell) const { return FromXZ(Vec2(cell) * _scale); }
    /// Wraps instead of overflowing, for cells that are very far off.
    int IndexOf(IVec2 cell) const { return static_cast<int>(cell.x + int64_t{_width} * cell.y); }
    int PositionToIndex(Vec3 position) const { return IndexOf(CellAt(position)); }
    bool Contains(IVec2 cell) const { return cell.x >= 0 && cell.y >= 0 && cell.x < _width && cell.y < _height; }
    bool Contains(int index) const { return index >= 0 && index < std::ssize(_buckets); }

    std::span<EntityBucket> Buckets() { return _buckets; }
    std::span<const EntityBucket> Buckets() const { return _buckets; }
    EntityBucket& operator[](int index) { return _buckets[index]; }
    const EntityBucket& operator[](int index) const { return _buckets[index]; }
    EntityBucket& operator[](IVec2 cell) { return _buckets[IndexOf(cell)]; }
    const EntityBucket& operator[](IVec2 cell) const { return _buckets[IndexOf(cell)]; }

    /// The bucket at a flat index or in a cell; null outside.
    template <class Where>
    EntityBucket* Find(Where where) {
        return Contains(where) ? &(*this)[where] : nullptr;
    }
    template <class Where>
    const EntityBucket* Find(Where where) const {
        return Contains(where) ? &(*this)[where] : nullptr;
    }
    /// By flat index.
    EntityBucket* FindAt(Vec3 position) { return Find(PositionToIndex(position)); }
    const EntityBucket* FindAt(Vec3 position) const { return Find(PositionToIndex(position)); }

    /// The push towards the centre of a position's bucket, on each axis where the neighbour on its side is blocked.
    Vec3 GetWallPushForce(Vec3 position) const;

    // These look at the square of buckets within `range` of a cell.

    /// Whether it is all open floor outside the boss area and its entrance.
    bool IsFreeForRandomProp(IVec2 cell, int range) const;
    /// Whether it touches a wall, a margin or the end of the grid.
    bool HasMarginalNeighbour(IVec2 cell, int range) const;
    bool IsAllWall(IVec2 cell, int range) const;

    /// Calls `visit(bucket, cell)` for each unblocked bucket that a prop of that range covers. A large prop leaves
    /// the corners of its square free.
    template <class Visitor>
    void ForEachCovered(IVec2 center, int range, Visitor&& visit) {
        for (int dx = -range; dx <= range; ++dx) {
            for (int dy = -range; dy <= range; ++dy) {
                const IVec2 cell = center + IVec2(dx, dy);
                const bool isCorner = range >= RoundedRange && std::abs(dx) == range && std::abs(dy) == range;
                if (EntityBucket* bucket = Find(IndexOf(cell)); bucket && !bucket->IsBlocked() && !isCorner)
                    visit(*bucket, cell);
            }
        }
    }

private:
    /// From this range on, the border of a square is treated more leniently.
    static constexpr int RoundedRange = 3;

    template <class Test>
    bool IsWholeSquare(IVec2 center, int range, Test&& test) const;
    static bool IsOpen(const EntityBucket& bucket, IVec2 offset, int range);

    int _width = 0;
    int _height = 0;
    float _scale = 1;
    std::vector<EntityBucket> _buckets;
};

} // namespace halvorn
