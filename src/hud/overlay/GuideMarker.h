#pragma once

#include "engine/math/Geometry.h"
#include "engine/math/Vector.h"

#include <optional>
#include <span>

namespace halvorn {

class OverlayCanvas;
class ParticleUIElement;
struct IntRange;
struct ParticleData;

/// The part of the floor that is on screen, and the place of the camera rig within it.
struct VisibleFloor {
    Vec3 Rig{};
    Vec3 TopLeft{};
    Vec3 TopRight{};
    Vec3 BottomLeft{};
    Vec3 BottomRight{};
};

/// Where a path of cells, `mapScale` units apart, first leaves the visible floor within the searched range of cells.
std::optional<Vec3> FindScreenExit(std::span<const IVec2> path, float mapScale, IntRange searched,
                                   const VisibleFloor& floor);

/// Where the middle of a marker so many pixels round goes that would be at `wanted`: on the screen, and beside the
/// areas rather than on them, `clearance` pixels off.
Vec2 KeepMarkerClear(Vec2 wanted, float radius, std::span<const Rect> areas, Vec2 screenSize, float clearance);

/// Puts a marker's arrow where its path leaves the screen, `depth` units behind the overlay's plane, and points it
/// outwards; where that spot is on one of the areas, such as the icons of a corner or row, the arrow moves along beside
/// them. The arrow is hidden while the path stays on screen. Gives the screen pixels that the arrow covers, if shown.
std::optional<Rect> UpdateUIMarkerParticle(ParticleData& particle, const ParticleUIElement& marker,
                                           const OverlayCanvas& canvas, std::span<const IVec2> path, float depth,
                                           std::span<const Rect> areas);

} // namespace halvorn
