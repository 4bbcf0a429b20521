/*
 * Moves gore chunks along ballistic arcs that are stored on the chunks themselves. Each update
 * computes the point for the time since the arc began and compares it with the blended floor
 * height there. Above the floor the chunk flies on and spins; below it, the chunk either bounces
 * into a new arc or rests. Both of these may start its dissolving, which happens once at most.
 */
#include "horde/jobs/GoreFlight.h"

namespace halvorn::GoreFlight {
namespace {

/// How high the middle of a chunk of scale 1 lies above the floor.
constexpr float RestingHeight = 0.075f;

/// Blends the values of the four buckets around a point.
template <class Value>
Value Sample(std::span<const Value> values, const BucketGrid& grid, Vec3 position, Value whenLevel) {
    // Without a map the ground counts as level.
    if (values.empty())
        return whenLevel;
    const Vec2 point = XZ(position) / grid.Scale();
    const IVec2 low = grid.CellAt(position);
    const IVec2 high(CeilToInt(point.x), CeilToInt(point.y));
    const auto at = [&](int x, int y) {
        return values[ClampInt(grid.IndexOf({x, y}), 0, static_cast<int>(values.size()) - 1)];
    };
    const Vec2 share = point - Vec2(low);
    // For the point (2.25, 5.5) and the low cell (2, 5), each row takes 75% of column 2 and 25% of
    // column 3, and the two rows then count half each.
    return LerpUnclamped(LerpUnclamped(at(low.x, low.y), at(high.x, low.y), share.x),
                         LerpUnclamped(at(low.x, high.y), at(high.x, high.y), share.x), share.y);
}

Vec3 PointOnArc(const GoreArc& arc, const HordeSettings& settings, float travelTime) {
    // The dampening is added to the horizontal speed, so it has to be negative to slow a chunk.
    // Speed 10, cosine 0.6, sine 0.8, dampening -1 and gravity -10 give, after 2 seconds, a
    // distance of 10 and a rise of 16 - 20 = -4.
    const float distance = (arc.StartSpeed * arc.ShootingAngleCos + settings.GoreSpeedDampening) * travelTime;
    const float rise =
        arc.StartSpeed * arc.ShootingAngleSin * travelTime + settings.GoreGravity * Square(travelTime) / 2;
    return arc.StartPosition + FromXZ(Normalized(XZ(arc.StartDirection)) * distance, rise);
}

/// One radian a second about each axis.
Quat Spin(float deltaTime) {
    return Quat(Vec3(deltaTime));
}

/// Whether the chunk begins to dissolve now.
bool RollDissolve(const HordeFrame& frame, EntityInstanceData& chunk, float chance) {
    // A chunk that is dissolving already must not have its clock restarted.
    if (chunk._killFrame >= 0 || chance <= 0 || frame.Dice.GetRandomFloat() >= chance)
        return false;
    chunk._killFrame = frame.FrameCount;
    chunk._dissolveTime = frame.Time;
    return true;
}

void Bounce(const HordeFrame& frame, EntityInstanceData& chunk, Vec3 hitPoint, Vec3 velocity) {
    const HordeSettings& settings = frame.State.Settings;
    const bool isFatal = RollDissolve(frame, chunk, settings.GoreBounceDissolveChance);
    const Vec3 normal = Sample(frame.State.MapNormals, frame.State.Grid, hitPoint, Axis::Up);
    // Maps 0 to 1 onto both sides: a draw of 0.25 turns the bounce by minus half the maximum
    // angle.
    const float deflection = settings.GoreMaxRandomBounceDeflectionAngle * (2 * frame.Dice.GetRandomFloat() - 1);
    const Vec3 direction = AngleAxis(deflection, Axis::Up) * Reflect(Normalized(velocity), normal);
    const float speed = Length(velocity);
    const float keptShare = settings.GoreBounceSpeedDampening.GetRandomValueInRange(frame.Dice.GetRandomFloat());

    chunk._position = hitPoint;
    chunk.SetArc(Launch(hitPoint, direction, keptShare * speed, frame.Time));
    // Reports the speed before the bounce took its share.
    frame.GoreHits.Add({hitPoint, normal, chunk._scale.x * speed, isFatal});
}

void Rest(const HordeFrame& frame, EntityInstanceData& chunk, Vec3 floorPoint) {
    chunk._position = floorPoint;
    // Restarting the arc each frame keeps the fall at one frame's length. With an older start time
    // the drop would grow until it passed for a bounce.
    chunk.SetArc({.StartPosition = floorPoint, .StartTime = frame.Time});
    RollDissolve(frame, chunk, frame.GoreRandomDissolveChance);
}

} // namespace

GoreArc Launch(Vec3 position, Vec3 direction, float speed, float time) {
    const float level = Length(XZ(direction));
    // Gets sine and cosine without an angle: the direction (3, 4, 0) has a level part of 3 and
    // yields (0.6, 0.8).
    const Vec2 elevation = level > 0 ? Normalized(Vec2(level, direction.y)) : Vec2(1, 0);
    return {.StartPosition = position,
            .StartDirection = direction,
            .StartTime = time,
            .StartSpeed = speed,
            .ShootingAngleSin = elevation.y,
            .ShootingAngleCos = elevation.x};
}

void Update(const HordeFrame& frame, EntityInstanceData& chunk) {
    const HordeState& state = frame.State;
    const GoreArc arc = chunk.Arc();
    const Vec3 next = PointOnArc(arc, state.Settings, frame.Time - arc.StartTime);
    const float floor = Sample(state.MapHeights, state.Grid, next, 0.f) + RestingHeight * chunk._scale.x;
    chunk._previousPosition = chunk._position;
    if (next.y >= floor) {
        chunk._position = next;
        chunk._rotation = glm::normalize(Spin(frame.DeltaTime) * chunk._rotation);
        return;
    }

    const Vec3 floorPoint = WithY(next, floor);
    // Compares speeds without dividing: at a minimum of 2 and a frame of 0.02 seconds, a step
    // above 0.04 bounces. The first test keeps a frame of no length from dividing by 0.
    if (frame.DeltaTime > 0 &&
        Distance(floorPoint, chunk._position) > state.Settings.GoreMinimumBounceSpeed * frame.DeltaTime)
        Bounce(frame, chunk, floorPoint, (next - chunk._position) / frame.DeltaTime);
    else
        Rest(frame, chunk, floorPoint);
}

} // namespace halvorn::GoreFlight
