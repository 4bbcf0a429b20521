/*
 * Turns the pixels of a layout into floor buckets and answers questions about walls and free space
 * from them. For each pixel, red and green together with the surrounding pixels settle the
 * walkable type, while blue settles the boss flags. The square queries share one walk,
 * `IsWholeSquare`, and differ in the test they hand to it. A grid made from a size alone has no
 * buckets, so `Read` must run before anything indexes them.
 */
#include "horde/BucketGrid.h"

#include "engine/graphics/Image.h"

namespace halvorn {
namespace {

constexpr float WallEdgeGreen = 0.4f;
constexpr float BossAreaBlue = 0.6f;
constexpr float BossEntranceBlue = 0.4f;
/// Void with floor on three of its corners is a wall's edge, though no floor is beside it.
constexpr int EnclosingDiagonalRed = 3 * 255;

/// What lies around a pixel, as far as the image goes.
struct Surroundings {
    bool HasVoid = false;
    bool HasFloorBeside = false;
    int DiagonalRed = 0;
};

Surroundings LookAround(const Image& layout, IVec2 pixel) {
    const GridRect area = GridRect::SquareOf(pixel, 1).Within({0, layout.Width(), 0, layout.Height()});
    Surroundings around;
    for (int y = area.MinY; y < area.MaxY; ++y) {
        for (int x = area.MinX; x < area.MaxX; ++x) {
            const int red = layout.Get(x, y).r;
            around.HasVoid |= red == 0;
            // The middle pixel takes the else branch too, without effect on the result:
            // `WalkableTypeOf` reads `HasFloorBeside` only for a pixel without red, and `HasVoid`
            // only for one with red.
            if (x != pixel.x && y != pixel.y)
                around.DiagonalRed += red;
            else
                around.HasFloorBeside |= red != 0;
        }
    }
    return around;
}

BucketWalkableType WalkableTypeOf(const Color& color, const Surroundings& around) {
    using enum BucketWalkableType;
    // Two fully red diagonals add up to 510, below the 765 needed, so such a void stays `Blocked`;
    // a third makes it a `BlockedEdge`.
    if (color.r <= 0)
        return around.HasFloorBeside || around.DiagonalRed >= EnclosingDiagonalRed ? BlockedEdge : Blocked;
    if (color.g < WallEdgeGreen)
        return BlockedEdge;
    return around.HasVoid ? Marginal : Wanderable;
}

int SideOf(float offset) {
    return (offset > 0) - (offset < 0);
}

} // namespace

BucketGrid::BucketGrid(IVec2 size, float mapScale) : _width(size.x), _height(size.y), _scale(mapScale) {}

BucketGrid::BucketGrid(const Image& layout, float mapScale) : BucketGrid(layout.Size(), mapScale) {
    Read(layout);
}

void BucketGrid::Read(const Image& layout) {
    _width = layout.Width();
    _height = layout.Height();
    _buckets.clear();
    _buckets.reserve(static_cast<size_t>(_width) * _height);
    for (int y = 0; y < _height; ++y) {
        for (int x = 0; x < _width; ++x) {
            const Color color = layout.Get(x, y).ToColor();
            // The two thresholds leave a gap: a blue of 0.5 sets neither flag, 0.7 marks the boss
            // area and 0.3 its entrance.
            EntityBucket& bucket =
                _buckets.emplace_back(x, y, _scale, color.b > BossAreaBlue, color.b < BossEntranceBlue);
            bucket._bucketState = WalkableTypeOf(color, LookAround(layout, {x, y}));
        }
    }
}

Vec3 BucketGrid::GetWallPushForce(Vec3 position) const {
    const IVec2 cell = CellAt(position);
    if (!Contains(cell))
        return Vec3(0);
    const Vec3 inwards = WithY((*this)[cell].CenterPosition() - position, 0);
    // Picks the neighbour on the side where the position stands. With a scale of 1 and x = 2.25,
    // the centre is 2.5, `inwards.x` is 0.25 and the diagonal's column is 1, to the left of cell
    // 2.
    const IVec2 diagonal = cell - IVec2(SideOf(inwards.x), SideOf(inwards.z));
    // This one check also covers the two side cells read below, since their coordinates come from
    // `cell` and `diagonal`.
    if (!Contains(diagonal))
        return Vec3(0);

    const bool isBlockedInX = (*this)[IVec2(diagonal.x, cell.y)].IsBlocked();
    const bool isBlockedInZ = (*this)[IVec2(cell.x, diagonal.y)].IsBlocked();
    if (isBlockedInX || isBlockedInZ)
        return {isBlockedInX ? inwards.x : 0, 0, isBlockedInZ ? inwards.z : 0};
    // Both sides are open here, so only a blocked corner is left to push away from, and it does so
    // on both axes.
    return (*this)[diagonal].IsBlocked() ? inwards : Vec3(0);
}

template <class Test>
bool BucketGrid::IsWholeSquare(IVec2 center, int range, Test&& test) const {
    for (int dx = -range; dx <= range; ++dx) {
        for (int dy = -range; dy <= range; ++dy) {
            const EntityBucket* bucket = Find(IndexOf(center + IVec2(dx, dy)));
            if (!bucket || !test(*bucket, IVec2(dx, dy)))
                return false;
        }
    }
    return true;
}

/// A large square may overlap a margin with its left column, its top row and the one corner that those leave.
bool BucketGrid::IsOpen(const EntityBucket& bucket, IVec2 offset, int range) {
    // At range 3 a margin passes at offset (-3, 0) but not at (3, 0). Below `RoundedRange` no
    // margin passes.
    const bool toleratesMargin =
        range >= RoundedRange && (offset.x == -range || offset.y == range || offset == IVec2(range, -range));
    return bucket.IsWalkable() || (bucket.IsMarginal() && toleratesMargin);
}

bool BucketGrid::IsFreeForRandomProp(IVec2 cell, int range) const {
    return IsWholeSquare(cell, range, [range](const EntityBucket& bucket, IVec2 offset) {
        return !bucket._isBossArea && !bucket._isBossAreaEntrance && IsOpen(bucket, offset, range);
    });
}

// Margins that `IsOpen` tolerates do not count, so from `RoundedRange` on this can be false
// although a border bucket is marginal.
bool BucketGrid::HasMarginalNeighbour(IVec2 cell, int range) const {
    return !IsWholeSquare(cell, range,
                          [range](const EntityBucket& bucket, IVec2 offset) { return IsOpen(bucket, offset, range); });
}

bool BucketGrid::IsAllWall(IVec2 cell, int range) const {
    return IsWholeSquare(cell, range, [](const EntityBucket& bucket, IVec2) { return bucket.IsBlocked(); });
}

} // namespace halvorn
