/*
 * Finds where a guide path leaves the visible floor and places an arrow there, in front of the
 * camera. UpdateUIMarkerParticle() takes the floor's corners from the camera rig, lets
 * FindScreenExit() walk the path, and turns the exit into a direction from the eye. That direction
 * is smoothed from call to call, and its state lives in the particle's StartDirection, so the same
 * particle has to be passed each time. KeepMarkerClear() then works in pixels, and a moved pixel
 * is turned back into a direction for the final position.
 */
#include "hud/overlay/GuideMarker.h"

#include "control/CameraController.h"
#include "core/settings/SettingsManager.h"
#include "core/utils/MathUtils.h"
#include "data/particles/ParticleConfiguration.h"
#include "engine/base/Clock.h"
#include "engine/graphics/Camera.h"
#include "engine/scene/SceneObject.h"
#include "hud/ParticleUIElement.h"
#include "hud/overlay/OverlayCanvas.h"
#include "hud/overlay/OverlayLayout.h"
#include "levels/floor/MapGenerator.h"
#include "particles/ParticleData.h"

#include <algorithm>

namespace halvorn {
namespace {

/// A crossing just beyond a segment's end counts too, so that none slips between two cells.
constexpr float EdgeTolerance = 1;

// A cell's y becomes the world's z: cell (2, 3) at 4 units apart lies at x 8, z 12.
Vec3 ParseToVector3(IVec2 cell, float mapScale) {
    return FromXZ(Vec2(cell) * mapScale);
}

/// Only the edges on the far point's side of the rig are tried.
bool IsOnEdge(Vec3 far, Vec3 near, const VisibleFloor& floor, Vec3& edgePosition) {
    const auto crosses = [&](Vec3 from, Vec3 to) {
        return MathUtils::LineSegmentsIntersectionWithPrecisonControlXZ(far, near, from, to, edgePosition,
                                                                        EdgeTolerance);
    };
    // The first edge that is crossed wins and gives the position. With the rig at x 0, z 0 and the
    // far point at x 5, z -3, the right edge is tried first, then the bottom one.
    return (far.z > floor.Rig.z && crosses(floor.TopRight, floor.TopLeft)) ||
           (far.x > floor.Rig.x && crosses(floor.BottomRight, floor.TopRight)) ||
           (far.z < floor.Rig.z && crosses(floor.BottomLeft, floor.BottomRight)) ||
           (far.x < floor.Rig.x && crosses(floor.TopLeft, floor.BottomLeft));
}

// The values must follow the order of VisibleFloor's fields; all are Vec3, so a swapped pair would
// still compile.
VisibleFloor FloorOnScreen(const CameraController& rig) {
    return {rig.Position(), rig.TopLeftCornerOnFloor(), rig.TopRightCornerOnFloor(), rig.BottomLeftCornerOnFloor(),
            rig.BottomRightCornerOnFloor()};
}

/// The marker's next direction from the camera. `wanted` is as long as the way to the floor, and the step grows with
/// it.
Vec3 Follow(Vec3 direction, Vec3 wanted, const OverlaySettings& settings) {
    // A direction with neither x nor z counts as not yet set and takes the wanted one at once, as
    // does a turn too wide to glide through.
    const bool isNew = direction.x == 0 && direction.z == 0;
    if (isNew || Angle(wanted, direction) > settings.MarkerJumpAngle)
        return Normalized(wanted);
    // With a lerp of 5 and a frame of 0.02 s the step is 0.1. If `wanted` is 20 long, it weighs 2
    // against 0.9 for the old direction, so the arrow turns most of the way in one frame.
    return Normalized(Lerp(direction, wanted, settings.MarkerLerp * Clock::Delta()));
}

} // namespace

std::optional<Vec3> FindScreenExit(std::span<const IVec2> path, float mapScale, IntRange searched,
                                   const VisibleFloor& floor) {
    const int end = std::min(static_cast<int>(path.size()), searched.max);
    // Each step joins a cell to the one before it, hence the start at 1 or later. Ten cells and a
    // range of 0 to 6 give the steps from 0-1 to 4-5; a path of fewer than two cells gives none.
    for (int i = std::max(searched.min, 1); i < end; ++i)
        if (Vec3 exit{};
            IsOnEdge(ParseToVector3(path[i], mapScale), ParseToVector3(path[i - 1], mapScale), floor, exit))
            return exit;
    return std::nullopt;
}

Vec2 KeepMarkerClear(Vec2 wanted, float radius, std::span<const Rect> areas, Vec2 screenSize, float clearance) {
    // A marker of radius 20 wanted at x 5 would begin at -15, so it is shifted by 15 to x 20. The
    // clearance is kept from the areas only, not from the screen's border.
    const Vec2 onScreen = wanted + ShiftOntoScreen({wanted - radius, wanted + radius}, screenSize, 0);
    return KeepClear(onScreen, Vec2(radius + clearance), areas, screenSize);
}

std::optional<Rect> UpdateUIMarkerParticle(ParticleData& particle, const ParticleUIElement& marker,
                                           const OverlayCanvas& canvas, std::span<const IVec2> path, float depth,
                                           std::span<const Rect> areas) {
    const OverlaySettings& settings = canvas.Settings();
    const std::optional<Vec3> exit = FindScreenExit(path, MapGenerator::Instance()->Scale(), settings.MarkerSearchRange,
                                                    FloorOnScreen(*CameraController::Instance()));
    particle.UnfadedAlpha = exit ? marker.Look().ForegroundParticleConfiguration->AlphaRange().max : 0;
    // StartDirection stays as it was, so an arrow that comes back glides on from there unless the
    // angle calls for a jump.
    if (!exit)
        return std::nullopt;

    const SceneObject& eye = canvas.MainCamera().Owner();
    const float scaling = SettingsManager::UIScaling();
    // Turning the way to the exit towards the view's middle moves the arrow inwards from the
    // screen's edge, further with a larger interface.
    const Vec3 wanted = RotateTowards(*exit - eye.Position(), eye.Forward(), settings.MarkerOffset * scaling);
    particle.StartDirection = Follow(particle.StartDirection, wanted, settings);
    const Camera& camera = canvas.MainCamera();
    // The arrow turns about its middle and reaches the edge of its square, which is nearer the further out it lies.
    const float ahead = (settings.ScreenDistance + depth) * Dot(particle.StartDirection, eye.Forward());
    // PixelsPerUnit() is given the depth behind the overlay's plane. At a screen distance of 10, a
    // depth of 2 and a dot product of 0.9, the arrow is 10.8 ahead, so 0.8 is passed.
    const float radius =
        0.5f * scaling * marker.Look().ForegroundScale * canvas.PixelsPerUnit(ahead - settings.ScreenDistance);
    // One unit along the direction is enough, since all points on a ray from the eye fall on the
    // same pixel.
    const Vec2 wantedPixel(camera.WorldToScreenPoint(eye.Position() + particle.StartDirection));
    const Vec2 pixel = KeepMarkerClear(wantedPixel, radius, areas, canvas.ScreenSize(), canvas.Clearance());
    const Vec3 way = pixel == wantedPixel
                         ? particle.StartDirection
                         : Normalized(camera.ScreenToWorldPoint(Vec3(pixel, settings.ScreenDistance)) - eye.Position());
    particle.StartPosition = eye.Position() + way * (settings.ScreenDistance + depth);
    particle.StartScale = Vec2(scaling * marker.Look().ForegroundScale);
    // The picture points to the right, the way to the target.
    const Vec3 onScreen = Inverse(eye.Rotation()) * particle.StartDirection;
    // Taken from StartDirection rather than `way`, so an arrow moved aside still points to the
    // exit. Equal parts right and up give 45 degrees.
    particle.StartRotation = std::atan2(onScreen.y, onScreen.x) * RadToDeg;
    return Rect{pixel - radius, pixel + radius};
}

} // namespace halvorn
