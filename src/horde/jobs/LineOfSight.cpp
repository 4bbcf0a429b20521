/*
 * Tests on the screen whether a shot passes clear of the props. Gather projects the active hit
 * spheres of the props in view, and IsFreeSight measures its line against that list. The list of
 * visible props must be filled before Gather runs, and the answers hold for the matrix given then.
 */
#include "horde/jobs/LineOfSight.h"

#include "horde/HordeState.h"

namespace halvorn {
namespace {

/// A line must clear a sphere by this many of its radii.
constexpr float Clearance = 2;

} // namespace

LineOfSight::LineOfSight(const HordeState& state) {
    _blockers.reserve(std::min(state.Visible.PropCapacity(), state.Slots.Count()) * EntityCatalog::SphereCount);
}

void LineOfSight::Gather(const HordeState& state, const Mat4& toViewpointMatrix) {
    _toViewpointMatrix = toViewpointMatrix;
    _blockers.clear();
    for (const int slot : state.Visible.Props()) {
        const EntityInstanceData& prop = state.Slots[slot];
        const float meanScale = (prop._scale.x + prop._scale.y + prop._scale.z) / 3;
        for (const HitSphereData& sphere : state.Kinds.SpheresOf(prop._prototyp)) {
            if (!sphere.IsActive)
                continue;
            const Vec3 center = prop._position + prop._scale * (prop._rotation * sphere.Position);
            const Vec3 onScreen = ToCameraSpace(center);
            const Vec3 rim = ToCameraSpace(center + Axis::Right * (meanScale * sphere.Radius));
            // A projected radius of 0.1 is stored as 4 * 0.01 = 0.04, so a line must pass more
            // than 0.2 away.
            _blockers.push_back({onScreen, Square(Clearance) * DistanceSquared(rim, onScreen), center});
        }
    }
}

bool LineOfSight::IsFreeSight(Vec3 aimPosition, Vec3 targetPosition) const {
    if (_blockers.empty())
        return true;
    const Vec3 aim = ToCameraSpace(aimPosition);
    const Vec3 target = ToCameraSpace(targetPosition);
    const Vec2 line(target - aim);
    const float lineLengthSquared = LengthSquared(line);
    const Vec3 way = targetPosition - aimPosition;

    for (const Blocker& blocker : _blockers) {
        // Whatever is near one of the ends is also near the endless line, so this alone rules most blockers out.
        const float cross = (aim.y - blocker.OnScreen.y) * line.x - (aim.x - blocker.OnScreen.x) * line.y;
        // Cross is the distance to the endless line times the line's length, so comparing squares
        // spares the root and a division by 0.
        if (!(Square(cross) <= blocker.ReachSquared * lineLengthSquared))
            continue;

        // When both ends project to one point, cross is 0 for every blocker and proves nothing.
        bool blocks = lineLengthSquared > 0;
        // With the aim at 0 and the target at 10, a prop at 12 gives 10 * 2 > 0: it lies beyond,
        // and only its nearness to the target counts.
        if (Dot(way, blocker.Center - targetPosition) > 0)
            blocks = DistanceSquared(blocker.OnScreen, target) <= blocker.ReachSquared;
        else if (Dot(way, blocker.Center - aimPosition) < 0)
            blocks = DistanceSquared(blocker.OnScreen, aim) <= blocker.ReachSquared;
        if (blocks)
            return false;
    }
    return true;
}

} // namespace halvorn
