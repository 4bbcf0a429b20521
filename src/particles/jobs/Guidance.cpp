/*
 * Moves self-steering particles one frame at a time. Both position functions draw a random swerve
 * when one is due, turn towards what FindMissileTarget returns once tracking has begun, apply the
 * swerve, set the speed and return the next position without storing it. Direction, speed and
 * swerve live in the particle and carry over to the next frame. InitOrbitalBeam has to run before
 * a beam's first turn, because it recognises a new beam by its unchanged direction.
 */
#include "particles/jobs/Guidance.h"

namespace halvorn::Guidance {
namespace {

using Config = ParticleConfigurationData;

/// An orbital beam's speed is at most this many times its distance from its target.
constexpr float OrbitalBraking = 10;
constexpr int StrikeAttempts = 10;
/// Strike headings are radians. These many turns spread them around the circle well enough.
constexpr float StrikeHeadingRange = 360;
// 36 radians are five full turns and about 4.58 radians more, so each attempt lies about 263
// degrees round from the one before, and ten attempts scatter over the whole circle.
constexpr float StrikeHeadingStep = 36;
constexpr FloatRange StrikeDistance{4, 6};
// No more than the least StrikeDistance: with a larger clearance, a victim who is a player could
// rule out strike points around itself.
constexpr float StrikeClearance = 4;

// Draws a new swerve when MissileChangeTime is reached, and sets that to the time of the next
// draw. The last random number picks the side: 0.2 gives -0.3, and so a negative angle.
void DrawWobble(const ParticleFrame& frame, ParticleData& particle, const Config& config) {
    if ((config.ChangeAngleMinimum == 0 && config.ChangeAngleMaximum == 0) || particle.MissileChangeTime > frame.Time)
        return;
    particle.MissileChangePrevious = particle.MissileChange;
    particle.MissileChangeTime =
        frame.Time + LerpUnclamped(config.ChangeIntervalMinimum, config.ChangeIntervalMaximum, frame.GetRandomFloat());
    const float degrees = LerpUnclamped(config.ChangeAngleMinimum, config.ChangeAngleMaximum, frame.GetRandomFloat());
    const float side = frame.GetRandomFloat() - 0.5f;
    particle.MissileChange = side == 0 ? 0 : degrees * Sign(side) * DegToRad;
}

void Wobble(const ParticleFrame& frame, ParticleData& particle, const Config& config) {
    const float blend = (frame.Time - particle.MissileChangeTime) / config.ChangeLerp * config.ChangeIntervalMinimum;
    const float radians = LerpUnclamped(particle.MissileChangePrevious, particle.MissileChange, blend);
    // The rotation is applied to the direction of the frame before, so swerves add up over time.
    // Turning about the up axis leaves the climb or fall as it is.
    particle.CurrentDirection = Normalized(glm::angleAxis(radians, Axis::Up) * particle.CurrentDirection);
}

bool IsTracking(const ParticleData& particle, const Config& config, float travelTime) {
    return particle.TraveledDistance >= config.StartTrackingDistance && travelTime >= config.StartTrackingDelay;
}

/// The identity for a direction without a heading.
Quat SafeLookRotation(Vec3 forward) {
    return XZ(forward) == Vec2(0) ? NoRotation : LookRotation(forward);
}

/// `from`, after one frame's turn towards the unit vector `to`.
Vec3 Turned(const ParticleFrame& frame, const Config& config, Vec3 from, Vec3 to) {
    // Rounding can push the dot product of two unit vectors just past 1, where acos has no result.
    const float degreesLeft = std::acos(Clamp(Dot(to, from), -1, 1)) * RadToDeg;
    // Keeps the turn from overshooting: a TurnSpeed of 90 allows 1.8 degrees in a frame of 0.02
    // seconds, but with 1 degree left only that is turned.
    const float degrees = std::fmin(config.TurnSpeed * frame.DeltaTime, degreesLeft);
    return RotateTowards(SafeLookRotation(from), SafeLookRotation(to), degrees) * Axis::Forward;
}

// Worked out afresh from the start speed, so frame length adds no error. The gain grows with the
// square of the time: start speed 5 and acceleration 4 give 5 + 4 * 4 * 0.5 = 13 after 2 seconds.
float AcceleratedSpeed(const ParticleData& particle, const Config& config, float travelTime) {
    return particle.StartSpeed + config.Acceleration * travelTime * travelTime * 0.5f;
}

// A level unit vector: 0 points along +z, a quarter turn along +x.
Vec3 Heading(float radians) {
    return {std::sin(radians), 0, std::cos(radians)};
}

/// Puts the beam some way from its victim, pointing back at it.
void PlaceStrike(const ParticleFrame& frame, ParticleData& particle, float heading) {
    // The victim is looked up before the direction is overwritten, because both the search and the
    // fallback point read it.
    const Vec3 victim = FindMissileTarget(frame, particle, particle.StartPosition)
                            .value_or(particle.StartPosition + particle.CurrentDirection);
    particle.CurrentDirection = -Heading(heading);
    particle.CurrentPosition = victim + Heading(heading) * StrikeDistance.GetRandomValueInRange(frame.GetRandomFloat());
}

bool IsClearOfPlayers(const ParticleFrame& frame, Vec3 point) {
    for (int player = 0; player < ParticleFrame::PlayerSlots; ++player)
        if (frame.IsPlayerActive[player] &&
            Distance(frame.Entities[frame.MaximumEntities + player]._position, WithY(point, 0)) < StrikeClearance)
            return false;
    return true;
}

/// Keeps the nearest of the bodies that it is offered. Of equals, the first stays.
struct NearestTarget {
    Vec3 Position{};
    Vec3 Forward{};
    bool MustBeInFront;
    // Starts as the squared detection range, so one comparison serves as range limit and as best
    // so far. With a range of 10 it starts at 100; a body 6 away lowers it to 36, and one 7 away
    // is then refused.
    float BestDistanceSquared;
    std::optional<Vec3> Best;

    void Offer(const EntityInstanceData& body, Vec3 aimPoint) {
        const float distanceSquared = DistanceSquared(aimPoint, Position);
        if (distanceSquared >= BestDistanceSquared || (MustBeInFront && Dot(Forward, body._position - Position) <= 0))
            return;
        BestDistanceSquared = distanceSquared;
        Best = aimPoint;
    }
};

void OfferRobots(const ParticleFrame& frame, bool seeksPlayers, NearestTarget& nearest) {
    const int first = seeksPlayers ? 0 : ParticleFrame::PlayerSlots;
    const int end = ParticleFrame::PlayerSlots + (seeksPlayers ? 0 : frame.NumberOfBosses);
    for (int robot = first; robot < end; ++robot) {
        const EntityInstanceData& body = frame.Entities[frame.MaximumEntities + robot];
        const bool isPresent = seeksPlayers ? frame.IsPlayerActive[robot] : body.IsFilled();
        // The aim point takes the searcher's height, so only level distance counts for robots and
        // the shot is not steered up or down at them.
        if (isPresent && body._normalizedHealth > 0)
            nearest.Offer(body, WithY(body._position, nearest.Position.y));
    }
}

} // namespace

Vec3 GetMissileTargetPosition(const ParticleFrame& frame, ParticleData& particle, float travelTime) {
    const Config& config = frame.ConfigurationOf(particle);
    const Vec3 position = particle.CurrentPosition;
    DrawWobble(frame, particle, config);
    if (config.MovementType == ParticleMovementType::Missile_Homing && IsTracking(particle, config, travelTime))
        if (const std::optional<Vec3> target = FindMissileTarget(frame, particle, position))
            particle.CurrentDirection =
                Turned(frame, config, particle.CurrentDirection, Normalized(*target - position));
    // Comes after the turn, so a homing missile swerves even when it already points at its target.
    Wobble(frame, particle, config);
    particle.CurrentSpeed = AcceleratedSpeed(particle, config, travelTime);
    return position + particle.CurrentDirection * particle.CurrentSpeed * frame.DeltaTime;
}

Vec3 GetOrbitalBeamPosition(const ParticleFrame& frame, ParticleData& particle, float travelTime) {
    const Config& config = frame.ConfigurationOf(particle);
    const Vec3 position = WithY(particle.CurrentPosition, particle.StartPosition.y);
    // Until tracking begins the goal is the beam's own position, so a beam at its start height is
    // capped at speed 0 and waits.
    Vec3 goal = particle.CurrentPosition;
    DrawWobble(frame, particle, config);
    if (IsTracking(particle, config, travelTime)) {
        const std::optional<Vec3> target = FindMissileTarget(frame, particle, position);
        // Without a target, the goal one unit ahead keeps the beam moving, at a speed of at most
        // 10.
        goal = target ? WithY(*target, position.y) : position + particle.CurrentDirection;
        if (target) {
            const Vec3 turned = Turned(frame, config, WithY(particle.CurrentDirection, 0), Normalized(goal - position));
            particle.CurrentDirection = Normalized(WithY(turned, 0));
        }
    }
    Wobble(frame, particle, config);
    // The cap shrinks as the beam closes in: 0.5 away it is 5, which covers 0.1 in a frame of 0.02
    // seconds, so the beam settles on its goal instead of shooting past.
    particle.CurrentSpeed =
        std::fmin(OrbitalBraking * Distance(goal, position), AcceleratedSpeed(particle, config, travelTime));
    return position + particle.CurrentDirection * particle.CurrentSpeed * frame.DeltaTime;
}

void InitOrbitalBeam(const ParticleFrame& frame, ParticleData& particle) {
    if (particle.CurrentDirection != particle.StartDirection)
        return;
    const float heading = StrikeHeadingRange * frame.GetRandomFloat();
    // A robot's beam keeps its position and gets only a heading.
    if (particle.OwnerId >= frame.MaximumEntities) {
        particle.CurrentDirection = -Heading(heading);
        return;
    }
    for (int attempt = 0; attempt < StrikeAttempts; ++attempt) {
        PlaceStrike(frame, particle, heading + StrikeHeadingStep * static_cast<float>(attempt));
        if (IsClearOfPlayers(frame, particle.CurrentPosition))
            return;
    }
    // After ten crowded places, one more is taken without the clearance test, so the beam gets a
    // place in any case.
    PlaceStrike(frame, particle, StrikeHeadingRange * frame.GetRandomFloat());
}

std::optional<Vec3> FindMissileTarget(const ParticleFrame& frame, const ParticleData& particle, Vec3 position) {
    const Config& config = frame.ConfigurationOf(particle);
    const bool sameTeam = config.IsTargettingSameTeam;
    NearestTarget nearest{position, particle.CurrentDirection, config.TargetMustBeInFront,
                          Square(config.DetectionRange), std::nullopt};

    // Players or bosses are offered, not both. They go before the entities, so at equal distance a
    // robot is kept.
    OfferRobots(frame, particle.Team == Team::Enemy || (particle.Team == Team::Player && sameTeam), nearest);
    // For the search among the buckets, the range counts in buckets.
    const GridRect area = frame.BucketsAround(position, frame.MaxHeight + config.DetectionRange * frame.MapScale);
    frame.ForEachEntityIn(area, [&](int slot) {
        const EntityInstanceData& body = frame.Entities[slot];
        if (body._team == Team::NeutralFriendly || (body._team == particle.Team && !sameTeam))
            return;
        const float height = frame.EntityConfigurationDatas[body._prototyp].EntityHeight;
        nearest.Offer(body, body._position + Axis::Up * (height / 2));
    });
    return nearest.Best;
}

} // namespace halvorn::Guidance
