#include "horde/jobs/Targeting.h"

#include "core/utils/JobExtensionMethods.h"

namespace halvorn {
namespace {

constexpr float BaseProximityRange = 3;
constexpr float BaseViewRange = 8;
/// Both ranges of an enemy that is neither idle nor wandering.
constexpr float AlertRange = 12;

float RangeOf(const ModBaseValue& stat, float baseRange) {
    return (stat + ModBaseValue(baseRange)).Value();
}

/// Makes a candidate the target when it is nearer than the best so far. Ties keep the earlier one.
void Consider(EntityTarget& target, const TargetCandidate& candidate, Vec3 position) {
    const float distanceSquared = DistanceSquared(candidate.Position, position);
    if (distanceSquared < target.DistanceSquared) {
        static_cast<TargetCandidate&>(target) = candidate;
        target.DistanceSquared = distanceSquared;
        target.HasTarget = true;
        target.FollowsPlayer = false;
    }
}

/// How far away an enemy notices a target.
float NoticeRangeSquared(const EntityInstanceData& enemy, const EntityValueData& stats) {
    using enum EntityState;
    const EntityState state = enemy._state;
    if (enemy._alertedTime >= 0 || state == Approaching || state == Alerted || state == Attacking)
        return FloatMax;
    return Square(state == Idle || state == Wandering ? RangeOf(stats.ViewDetectionRange, BaseViewRange) : AlertRange);
}

EntityTarget TargetOfEnemy(const HordeFrame& frame, const EntityInstanceData& enemy, const EntityValueData& stats) {
    EntityTarget target;
    target.DistanceSquared = NoticeRangeSquared(enemy, stats);
    for (const TargetCandidate& player : frame.Players)
        Consider(target, player, enemy._position);
    for (const TargetCandidate& summon : frame.Summons)
        Consider(target, summon, enemy._position);
    return target;
}

/// The nearest player, unless the summon is looking at another within its view range.
EntityTarget PlayerToFollow(const HordeFrame& frame, const EntityInstanceData& summon, float viewRange) {
    EntityTarget target;
    for (const TargetCandidate& player : frame.Players) {
        const float distanceSquared = DistanceSquared(player.Position, summon._position);
        if (distanceSquared < target.PlayerDistanceSquared ||
            (distanceSquared < Square(viewRange) &&
             IsInViewAngle(summon, player.Position, frame.State.Settings.EntityViewAngle))) {
            target.Position = player.Position;
            target.Id = player.Id;
            target.FollowsPlayer = true;
            target.PlayerDistanceSquared = distanceSquared;
        }
    }
    return target;
}

EntityTarget TargetOfSummon(const HordeFrame& frame, const EntityInstanceData& summon, const EntityValueData& stats) {
    const float proximityRange = RangeOf(stats.ProximityDetectionRange, BaseProximityRange);
    const float viewRange = RangeOf(stats.ViewDetectionRange, BaseViewRange);
    EntityTarget target = PlayerToFollow(frame, summon, viewRange);

    target.DistanceSquared = Square(viewRange);
    for (const TargetCandidate& boss : frame.Bosses)
        Consider(target, boss, summon._position);

    // Looking around its player, not around itself, keeps a summon from straying.
    const BucketGrid& grid = frame.State.Grid;
    const float range = std::ceil(std::max(proximityRange, viewRange) / grid.Scale());
    frame.Neighbours.ForEachNeighbour(GridRect::Around(grid.CellAt(target.Position), range), [&](const auto& other) {
        if (other.IsPrey)
            Consider(target, {other.Position, other.Velocity, other.Id}, summon._position);
    });

    if (target.DistanceSquared == Square(proximityRange))
        target.DistanceSquared = target.PlayerDistanceSquared;
    return target;
}

} // namespace

std::optional<EntityTarget> ChooseTarget(const HordeFrame& frame, const EntityInstanceData& entity,
                                         const EntityValueData& stats) {
    // A player on the entity's very spot lies in no direction, and counts as none.
    if (frame.Players.empty() || DistanceSquared(frame.Players.back().Position, entity._position) == 0)
        return std::nullopt;
    return entity._team == Team::Enemy ? TargetOfEnemy(frame, entity, stats) : TargetOfSummon(frame, entity, stats);
}

Quat Facing(Vec3 direction) {
    const float length = Length(direction);
    if (direction.y != 0 || !(length > NoLength))
        return LookRotation(direction);
    // The cosine and sine of half the yaw, in whichever of two equal forms does not cancel out.
    const Vec2 half = Normalized(direction.z >= 0 ? Vec2(length + direction.z, direction.x)
                                                  : Vec2(direction.x, length - direction.z));
    return {half.x, 0, half.y, 0};
}

bool IsInViewAngle(const EntityInstanceData& viewer, Vec3 targetPosition, float viewAngle) {
    const Quat towardsTarget = Facing(targetPosition - viewer._position);
    return JobExtensionMethods::Angle(viewer._rotation, towardsTarget) <= viewAngle * DegToRad;
}

float GetDurationToHit(Vec3 delta, Vec3 targetVelocity, float muzzleSpeed) {
    const float a = LengthSquared(delta);
    const float b = 2 * Dot(delta, targetVelocity);
    const float c = LengthSquared(targetVelocity) - Square(muzzleSpeed);
    return 2 * a / (std::sqrt(std::abs(b * b - 4 * a * c)) - b);
}

} // namespace halvorn
