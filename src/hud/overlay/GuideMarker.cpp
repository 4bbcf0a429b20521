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

Vec3 ParseToVector3(IVec2 cell, float mapScale) {
    return FromXZ(Vec2(cell) * mapScale);
}

/// Only the edges on the far point's side of the rig are tried.
bool IsOnEdge(Vec3 far, Vec3 near, const VisibleFloor& floor, Vec3& edgePosition) {
    const auto crosses = [&](Vec3 from, Vec3 to) {
        return MathUtils::LineSegmentsIntersectionWithPrecisonControlXZ(far, near, from, to, edgePosition,
                                                                        EdgeTolerance);
    };
    return (far.z > floor.Rig.z && crosses(floor.TopRight, floor.TopLeft)) ||
           (far.x > floor.Rig.x && crosses(floor.BottomRight, floor.TopRight)) ||
           (far.z < floor.Rig.z && crosses(floor.BottomLeft, floor.BottomRight)) ||
           (far.x < floor.Rig.x && crosses(floor.TopLeft, floor.BottomLeft));
}

VisibleFloor FloorOnScreen(const CameraController& rig) {
    return {rig.Position(), rig.TopLeftCornerOnFloor(), rig.TopRightCornerOnFloor(), rig.BottomLeftCornerOnFloor(),
            rig.BottomRightCornerOnFloor()};
}

/// The marker's next direction from the camera. `wanted` is as long as the way to the floor, and the step grows with
/// it.
Vec3 Follow(Vec3 direction, Vec3 wanted, const OverlaySettings& settings) {
    const bool isNew = direction.x == 0 && direction.z == 0;
    if (isNew || Angle(wanted, direction) > settings.MarkerJumpAngle)
        return Normalized(wanted);
    return Normalized(Lerp(direction, wanted, settings.MarkerLerp * Clock::Delta()));
}

bool Overlaps(const Rect& area, Vec2 point, float radius) {
    return point.x > area.Min.x - radius && point.x < area.Max.x + radius && point.y > area.Min.y - radius &&
           point.y < area.Max.y + radius;
}

bool OverlapsAny(std::span<const Rect> areas, Vec2 point, float radius) {
    return std::ranges::any_of(areas, [&](const Rect& area) { return Overlaps(area, point, radius); });
}

/// The nearest of the four places just beside the area, preferring those on screen and clear of every area.
Vec2 StepBeside(const Rect& area, Vec2 point, float radius, std::span<const Rect> areas, Vec2 screenSize) {
    const Vec2 beside[] = {{area.Min.x - radius, point.y},
                           {area.Max.x + radius, point.y},
                           {point.x, area.Min.y - radius},
                           {point.x, area.Max.y + radius}};
    const auto cost = [&](Vec2 place) {
        const bool isOnScreen = place.x >= radius && place.y >= radius && place.x <= screenSize.x - radius &&
                                place.y <= screenSize.y - radius;
        const float penalty = (isOnScreen ? 0 : 2) + (OverlapsAny(areas, place, radius) ? 1 : 0);
        return penalty * (screenSize.x + screenSize.y) + Distance(place, point);
    };
    return *std::ranges::min_element(beside, {}, cost);
}

} // namespace

Vec2 KeepClear(Vec2 point, float radius, std::span<const Rect> areas, Vec2 screenSize) {
    // Each step leaves one area; the bound stops two neighbours from passing the point back and forth.
    for (std::size_t step = 0; step <= areas.size(); ++step) {
        const auto hit = std::ranges::find_if(areas, [&](const Rect& area) { return Overlaps(area, point, radius); });
        if (hit == areas.end())
            break;
        point = StepBeside(*hit, point, radius, areas, screenSize);
    }
    return point;
}

std::optional<Vec3> FindScreenExit(std::span<const IVec2> path, float mapScale, IntRange searched,
                                   const VisibleFloor& floor) {
    const int end = std::min(static_cast<int>(path.size()), searched.max);
    for (int i = std::max(searched.min, 1); i < end; ++i)
        if (Vec3 exit{};
            IsOnEdge(ParseToVector3(path[i], mapScale), ParseToVector3(path[i - 1], mapScale), floor, exit))
            return exit;
    return std::nullopt;
}

void UpdateUIMarkerParticle(ParticleData& particle, const ParticleUIElement& marker, const OverlayCanvas& canvas,
                            std::span<const IVec2> path, float depth, std::span<const Rect> iconAreas) {
    const OverlaySettings& settings = canvas.Settings();
    const std::optional<Vec3> exit = FindScreenExit(path, MapGenerator::Instance()->Scale(), settings.MarkerSearchRange,
                                                    FloorOnScreen(*CameraController::Instance()));
    particle.UnfadedAlpha = exit ? marker.Look().ForegroundParticleConfiguration->AlphaRange().max : 0;
    if (!exit)
        return;

    const SceneObject& eye = canvas.MainCamera().Owner();
    const float scaling = SettingsManager::UIScaling();
    const Vec3 wanted = RotateTowards(*exit - eye.Position(), eye.Forward(), settings.MarkerOffset * scaling);
    particle.StartDirection = Follow(particle.StartDirection, wanted, settings);
    const Camera& camera = canvas.MainCamera();
    const float radius = 0.5f * PictureFill * scaling * marker.Look().ForegroundScale * canvas.PixelsPerUnit();
    const Vec2 wantedPixel(camera.WorldToScreenPoint(eye.Position() + particle.StartDirection));
    const Vec2 pixel = KeepClear(wantedPixel, radius, iconAreas, canvas.ScreenSize());
    const Vec3 way = pixel == wantedPixel
                         ? particle.StartDirection
                         : Normalized(camera.ScreenToWorldPoint(Vec3(pixel, settings.ScreenDistance)) - eye.Position());
    particle.StartPosition = eye.Position() + way * (settings.ScreenDistance + depth);
    particle.StartScale = Vec2(scaling * marker.Look().ForegroundScale);
    // The picture points to the right, the way to the target.
    const Vec3 onScreen = Inverse(eye.Rotation()) * particle.StartDirection;
    particle.StartRotation = std::atan2(onScreen.y, onScreen.x) * RadToDeg;
}

} // namespace halvorn
