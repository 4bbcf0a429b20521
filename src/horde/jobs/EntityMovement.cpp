/*
 * Steers living entities around obstacles, lets pushes shift them and turns their bodies. A move
 * searches for a free direction near the wanted one and bends the velocity towards it, but changes
 * no position itself. Obstacles come from the neighbourhood that an earlier job copied, so other
 * rows can write to their own records meanwhile. Failed searches are remembered on the entity, so
 * one blocked frame does not end its walk.
 */
#include "horde/jobs/EntityMovement.h"

#include "core/utils/JobExtensionMethods.h"
#include "engine/navigation/AvoidanceQuery.h"

namespace halvorn::EntityMovement {
namespace {

/// Frames of being boxed in after which an entity stops trying.
constexpr int PatienceInFrames = 4;

// Gives nothing when every way is blocked. The distance to the goal caps the search radius, so
// that obstacles well beyond the goal do not count.
std::optional<Vec3> FindFreeDirection(const HordeFrame& frame, const EntityInstanceData& entity, IVec2 cell,
                                      Vec3 direction, float distance, float speed) {
    const HordeSettings& settings = frame.State.Settings;
    const float mapScale = frame.State.Grid.Scale();
    const float outerRadius = std::min(static_cast<float>(settings.WallAvoidRange), distance);
    AvoidanceQuery query(entity._position, direction, frame.State.Kinds.DataOf(entity._prototyp).Radius, outerRadius,
                         speed);

    const GridRect inRange = GridRect::Around(cell, outerRadius / mapScale);
    const float wallRadius = mapScale * settings.AvoidEdgeMultiplier;

    const GridRect nearby = inRange.Within(GridRect::SquareOf(cell, settings.EntityAvoidRange));
    const auto insert = [&](const Neighbourhood::Neighbour& other) {
        if (!query.IsBoxedIn() && other.Radius > 0 && other.Id != entity._id)
            query.InsertObstacle(other.Position, other.Velocity, other.Radius);
    };

    // Deep in a crowd the closest few block every way, and nobody else needs a look.
    const GridRect core = nearby.Within(GridRect::SquareOf(cell, 1));
    frame.Neighbours.ForEachNeighbour(core, insert);
    if (query.IsBoxedIn())
        return std::nullopt;
    for (const GridRect& side : nearby.Outside(core))
        frame.Neighbours.ForEachNeighbour(side, insert);
    frame.Neighbours.ForEachWall(inRange, [&](Vec3 center) { query.InsertObstacle(center, Vec3(0), wallRadius); });
    return query.FindClosestDirection();
}

/// Turns a unit heading towards another, by at most the angle whose cosine and sine are given.
Vec2 TurnTowards(Vec2 heading, Vec2 wanted, Vec2 maximumTurn) {
    // The dot product of two unit vectors is the cosine of their angle, so this asks whether the
    // wanted heading is within reach. If not, a heading of (0, 1), a wanted (1, 0) and a limit of
    // 30 degrees give (0.5, 0.87).
    if (Dot(heading, wanted) >= maximumTurn.x)
        return wanted;
    const Vec2 right(heading.y, -heading.x);
    return heading * maximumTurn.x + right * (maximumTurn.y * Sign(Dot(right, wanted)));
}

/// Closes a fixed share of the gap in speed, and turns at a bounded rate. Without a direction it keeps its heading.
void LerpVelocity(const HordeFrame& frame, EntityInstanceData& entity, std::optional<Vec3> direction,
                  float targetSpeed) {
    const Vec2 velocity = XZ(entity._velocity);
    const float speed = Length(velocity);
    const Vec2 heading = speed > NoLength ? velocity / speed : XZ(Axis::Forward);
    const float newSpeed = LerpUnclamped(speed, targetSpeed, frame.DeltaTime * frame.State.Settings.EntityVelocityLerp);
    entity._velocity = FromXZ(direction ? TurnTowards(heading, XZ(*direction), frame.MaximumTurn) : heading) * newSpeed;
}

} // namespace

void Move(const HordeFrame& frame, EntityInstanceData& entity, IVec2 cell, Vec3 targetPosition, float speed,
          EntityState targetState) {
    entity._previousPosition = entity._position;
    const Vec3 way = targetPosition - entity._position;
    // With no horizontal way left, or a goal that is not finite, there is no direction to search
    // for. The entity slows down and keeps its state and its record of failures.
    if ((way.x == 0 && way.z == 0) || !IsFinite(way)) {
        entity._velocity -= entity._velocity * (frame.DeltaTime * frame.State.Settings.EntityVelocityLerp);
        return;
    }

    const std::optional<Vec3> direction = FindFreeDirection(frame, entity, cell, way, Length(way), speed);
    // Without a way the target speed is 0, so it brakes along its heading instead of stopping
    // dead.
    LerpVelocity(frame, entity, direction, direction ? speed : 0);
    if (direction) {
        frame.SetNewEntityState(entity, targetState);
        entity._firstFailedToMoveFrame = -1;
    } else if (entity._firstFailedToMoveFrame == -1) {
        // After a first failure in frame 100 the wait begins in frame 104, unless a search
        // succeeds before that and resets this to -1.
        entity._firstFailedToMoveFrame = frame.FrameCount;
    } else if (frame.FrameCount - entity._firstFailedToMoveFrame >= PatienceInFrames) {
        frame.SetNewEntityState(entity, EntityState::WaitForNextAttack);
    }
}

void ApplyExternalForces(const HordeFrame& frame, EntityInstanceData& entity, const EntityValueData& stats) {
    // This returns before the push decays, so a slowed entity keeps its push at full strength.
    if (entity._externalForce == Vec3(0) || stats.MovementSpeedModifier.Value() < 0)
        return;
    entity.SetExternalForce(entity._externalForce * frame.PushLeft);
    const Vec3 pushed = entity._position + WithY(entity._externalForce, 0) * frame.DeltaTime;
    if (const EntityBucket* bucket = frame.State.Grid.FindAt(pushed))
        entity._position = bucket->IsBlocked() ? bucket->GetEdgePosition(pushed) : pushed;
}

void Turn(const HordeFrame& frame, EntityInstanceData& entity, Quat wanted, float rotationSpeed) {
    const float dot = Dot(wanted, entity._rotation);
    // A rotation that is not finite counts as no angle, so it never gets into the body's own
    // rotation.
    const float angle = std::isfinite(dot) ? JobExtensionMethods::Angle(wanted, entity._rotation) : 0;
    entity._rotationPower = angle == 0 ? 0 : Sign(dot);
    // The share of the gap that is closed grows with the angle, so twice the angle makes a step
    // four times as large.
    if (angle != 0)
        entity._rotation = glm::normalize(Slerp(entity._rotation, wanted, angle * frame.DeltaTime * rotationSpeed));
}

} // namespace halvorn::EntityMovement
