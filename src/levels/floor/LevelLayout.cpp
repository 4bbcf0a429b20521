/*
 * Keeps a level's floor plan twice, as pixels and as a navigation grid derived from them: a cell
 * is open where the red of its pixel reaches the threshold. The constructor, Merge and
 * RemoveDeadFloor rebuild the grid after they set pixels, so the route search and ReachableFrom
 * work on the current plan. The free functions at the end turn a stamp for Merge and decide what
 * counts as reached.
 */
#include "levels/floor/LevelLayout.h"

#include <algorithm>
#include <array>

#include "engine/navigation/SquareGridPathFinder.h"

namespace halvorn {
namespace {

/// World units on each axis by which a path may miss its goal.
constexpr float ArrivalTolerance = 1.26f;

constexpr Pixel NeutralPixel{128, 128, 128, 255};
constexpr Pixel DeadPixel{0, 0, 0, 255};

/// A room centre beside a wall tries these offsets, then their multiples up to MaximumNudge.
constexpr std::array<IVec2, 4> Offsets{IVec2(0, 1), IVec2(0, -1), IVec2(-1, 0), IVec2(1, 0)};
constexpr int MaximumNudge = 6;

} // namespace

float LevelRoute::BossAreaAngle() const {
    return SignedAngle(Axis::Back, Approach - End, Axis::Up);
}

LevelLayout::LevelLayout(Image pixels, int threshold, float scale)
    : _pixels(std::move(pixels)), _threshold(threshold), _scale(scale) {
    SetupGridGraph();
}

Vec3 LevelLayout::PositionOf(IVec2 pixel) const {
    return FromXZ(Vec2(pixel) * _scale);
}

bool LevelLayout::IsBlockedOrMarginal(IVec2 pixel) const {
    for (int y = -1; y <= 1; ++y) {
        for (int x = -1; x <= 1; ++x) {
            if (IsWall(pixel + IVec2(x, y)))
                return true;
        }
    }
    return false;
}

std::optional<Vec3> LevelLayout::PlaceCenter(IVec2 pixel) const {
    if (IsWall(pixel))
        return std::nullopt;
    // The shift grows only after all four directions failed, so the smallest one wins. With wall
    // only in row y - 1, a shift of 0 fails and (0, 1) at 1 succeeds, since its neighbours start
    // at row y. If no shift is clear, the centre stays where it was.
    for (int nudge = 0; nudge <= MaximumNudge; ++nudge) {
        for (const IVec2 offset : Offsets) {
            if (!IsBlockedOrMarginal(pixel + offset * nudge))
                return PositionOf(pixel + offset * nudge);
        }
    }
    return PositionOf(pixel);
}

std::optional<LevelRoute> LevelLayout::FindLongestRoute(std::span<const Vec3> points, float minimumDistance,
                                                        int approachNodes) const {
    SquareGridPathFinder finder;
    std::optional<LevelRoute> route;
    float longest = 0;
    for (size_t first = 0; first < points.size(); ++first) {
        for (size_t second = first + 1; second < points.size(); ++second) {
            const Vec3 from = points[first];
            const Vec3 to = points[second];
            if (Distance(from, to) <= minimumDistance || !_grid.IsOpen(_grid.CellAt(from)) ||
                !_grid.IsOpen(_grid.CellAt(to)))
                continue;
            finder.Find(_grid, _grid.CellAt(from), _grid.CellAt(to));
            // Because the longest starts at 0, a path without length is never taken, and the
            // earlier of two equal paths stays.
            if (finder.PathLength() <= longest)
                continue;

            longest = finder.PathLength();
            const bool isForward = from.z < to.z;
            const int count = static_cast<int>(finder.Path().size());
            // The path runs from the first point to the second, so the end is its last node only
            // in a forward route. With 50 nodes and 10 approachNodes the index is 40 forward, else
            // 10; the clamp covers shorter paths.
            const int node = std::clamp(isForward ? count - approachNodes : approachNodes, 0, count - 1);
            route = {isForward ? from : to, isForward ? to : from, _grid.CenterOf(finder.Path()[node])};
        }
    }
    return route;
}

void LevelLayout::Merge(const Image& bossArea, const Vec3& position) {
    const IVec2 corner = IVec2(ToInt(position.x / _scale), ToInt(position.z / _scale)) - bossArea.Size() / 2;
    for (int y = 0; y < bossArea.Height(); ++y) {
        for (int x = 0; x < bossArea.Width(); ++x) {
            const Pixel stamp = bossArea.Get(x, y);
            const Pixel ours = _pixels.Get(corner.x + x, corner.y + y);
            const int change = 2 * (stamp.r - NeutralPixel.r);
            // Each step of red away from 128 moves ours by four: a stamp of 138 lifts 100 to 140,
            // one of 118 lowers it to 60. Below the threshold it becomes 0, which RemoveDeadFloor
            // skips.
            const int red = std::clamp(ours.r + 2 * change, 0, 255);
            _pixels.Set(corner.x + x, corner.y + y,
                        {static_cast<uint8_t>(red < _threshold ? 0 : red), stamp.g, stamp.b, ours.a});
        }
    }
    SetupGridGraph();
}

NavigationGrid LevelLayout::ReachableFrom(const Vec3& position) const {
    return _grid.ReachableFrom(_grid.NearestOpenCell(position).value_or(IVec2(-1)));
}

int LevelLayout::RemoveDeadFloor(const NavigationGrid& reachable) {
    int removed = 0;
    for (int y = 0; y < _pixels.Height(); ++y) {
        for (int x = 0; x < _pixels.Width(); ++x) {
            // Compares with 0 and not with the threshold, so faint wall far from reachable cells
            // is also blackened and counted.
            if (_pixels.Get(x, y).r == 0 || IsCloseToOpenCell(reachable, PositionOf({x, y})))
                continue;
            _pixels.Set(x, y, DeadPixel);
            ++removed;
        }
    }
    if (removed > 0)
        SetupGridGraph();
    return removed;
}

void LevelLayout::SetupGridGraph() {
    _grid = NavigationGrid(_pixels.Width(), _pixels.Height(), _scale);
    for (int index = 0; index < _grid.CellCount(); ++index)
        _grid.SetOpen(_grid.CellOf(index), !IsWall(_grid.CellOf(index)));
}

Image Rotate(const Image& image, float degrees) {
    const float cosine = std::cos(degrees * DegToRad);
    const float sine = std::sin(degrees * DegToRad);
    const IVec2 middle = image.Size() / 2;
    Image rotated(image.Size(), NeutralPixel);
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            const Vec2 offset(IVec2(x, y) - middle);
            // Looks up a source for each target pixel, so the turned image gets no holes. At 90
            // degrees the target at offset (1, 0) from the middle reads from offset (0, 1).
            const IVec2 source =
                middle + IVec2(ToInt(cosine * offset.x - sine * offset.y), ToInt(sine * offset.x + cosine * offset.y));
            if (source.x >= 0 && source.y >= 0 && source.x < image.Width() && source.y < image.Height())
                rotated.Set(x, y, image.Get(source.x, source.y));
        }
    }
    return rotated;
}

bool IsCloseToOpenCell(const NavigationGrid& grid, const Vec3& position) {
    const IVec2 low = grid.CellAt(position - ArrivalTolerance);
    const IVec2 high = grid.CellAt(position + ArrivalTolerance);
    for (int y = low.y; y <= high.y; ++y) {
        for (int x = low.x; x <= high.x; ++x) {
            // Cells at the rim of the range can have centres beyond the tolerance. It holds for
            // each axis alone: 1.2 off in both x and z still counts, though that is about 1.7
            // away.
            const Vec3 miss = glm::abs(grid.CenterOf({x, y}) - position);
            if (grid.IsOpen({x, y}) && miss.x <= ArrivalTolerance && miss.z <= ArrivalTolerance)
                return true;
        }
    }
    return false;
}

} // namespace halvorn
