#pragma once

#include <optional>
#include <span>
#include <vector>

#include "engine/graphics/Image.h"
#include "engine/navigation/NavigationGrid.h"

namespace halvorn {

/// Where a level begins and ends.
struct LevelRoute {
    Vec3 Start{0};
    Vec3 End{0};
    Vec3 Approach{0}; ///< A point on the way in, shortly before the end. The boss gate faces it.

    /// The turn about the up axis, in degrees, that points the back of the boss area at the approach.
    float BossAreaAngle() const;
};

/// The floor plan of one level while it is being made: an image whose red is floor, and the grid graph that goes with
/// it. Pixel (x, y) stands at world position (x, 0, y) * scale.
class LevelLayout {
public:
    /// Red below `threshold` is wall.
    LevelLayout(Image pixels, int threshold, float scale);

    const Image& Pixels() const { return _pixels; }
    const NavigationGrid& Grid() const { return _grid; }

    Vec3 PositionOf(IVec2 pixel) const;

    /// Whether a pixel or any of its neighbours is wall.
    bool IsBlockedOrMarginal(IVec2 pixel) const;

    /// The position of a room centre, moved clear of a wall beside it. Nothing for a centre inside a wall.
    std::optional<Vec3> PlaceCenter(IVec2 pixel) const;

    /// The two points with the longest way between them, among those more than `minimumDistance` apart. The one with
    /// the smaller z is the start, and the approach lies `approachNodes` before the end.
    std::optional<LevelRoute> FindLongestRoute(std::span<const Vec3> points, float minimumDistance,
                                               int approachNodes) const;

    /// Stamps a boss area in, centred on a position. Its red 128 keeps the floor as it is, more opens and less closes
    /// it; its green and blue replace ours.
    void Merge(const Image& bossArea, const Vec3& position);

    /// The cells that can be walked to from the open cell nearest a position.
    NavigationGrid ReachableFrom(const Vec3& position) const;

    /// Turns the floor that is not close to a reachable cell into wall. Returns the number of pixels changed.
    int RemoveDeadFloor(const NavigationGrid& reachable);

private:
    bool IsWall(IVec2 pixel) const { return _pixels.Get(pixel.x, pixel.y).r < _threshold; }
    void SetupGridGraph();

    Image _pixels;
    int _threshold;
    float _scale;
    NavigationGrid _grid;
};

/// An image turned about its middle as the world turns about the up axis. What comes from outside it is neutral grey.
Image Rotate(const Image& image, float degrees);

/// Whether a path over these cells can end close enough to a position to count as having reached it.
bool IsCloseToOpenCell(const NavigationGrid& grid, const Vec3& position);

} // namespace halvorn
