/*
 * Works out where a particle should be from the time since its start, and then what it looks like
 * there. BeginStep gives the target and refreshes alpha and scale; the caller may shorten the path
 * before it hands a target to FinishStep. FinishStep moves the particle first, because its
 * direction comes from the move and its matrix from the direction. Beams use the same two calls,
 * but their step is the beam's whole length, measured afresh from its origin in each frame.
 */
#include "particles/jobs/ParticleMotion.h"

#include "particles/jobs/Guidance.h"

namespace halvorn::ParticleMotion {
namespace {

using Axes = glm::mat3;
using Config = ParticleConfigurationData;

/// Keeps the flashlight's effect on a quad's depth tiny.
constexpr float LightValueScale = 0.01f;

bool IsOrbitalBeam(const ParticleData& particle, const Config& config) {
    return particle.Type == ParticleType::Beam && config.MovementType == ParticleMovementType::Orbital_Beam;
}

/// The maximum speed limits the acceleration, not the speed that is reached.
float CappedAcceleration(const ParticleData& particle, const Config& config) {
    // With acceleration 5 and maximum 12, a start speed of 10 leaves min(5, 2) = 2. A start speed
    // of 15 gives −3, so the particle slows down. A maximum of zero or less means no limit.
    return config.MaximumSpeed <= 0 ? config.Acceleration
                                    : std::fmin(config.Acceleration, config.MaximumSpeed - particle.StartSpeed);
}

/// The distance along a straight path, or the angle along an orbit.
float Progress(const ParticleData& particle, const Config& config, float time) {
    // There is no factor of one half on the acceleration: speed 10 and acceleration 2 give 3 · (10
    // + 6) = 48 after 3 seconds. For an orbit the result is in radians.
    return time * (particle.StartSpeed + CappedAcceleration(particle, config) * time);
}

Vec3 GetBallisticTargetPosition(const ParticleData& particle, const Config& config, float time) {
    const float flown = particle.StartSpeed * time;
    const float run = flown * particle.ShootingAngleCos + CappedAcceleration(particle, config) * time;
    // Gravity is added, so a negative value pulls down. At speed 10 with a sine of 0.8 and gravity
    // −10, the rise after one second is 8 − 5 = 3.
    const float rise = flown * particle.ShootingAngleSin + 0.5f * config.Gravity * time * time;
    // Without a run the flat direction is not needed, and a vertical shot may have none to
    // normalise.
    const Vec2 along = run != 0 ? Normalized(XZ(particle.StartDirection)) * run : Vec2(0);
    return particle.StartPosition + FromXZ(along, rise);
}

Vec3 GetSimpleTargetPosition(const ParticleData& particle, const Config& config, float time) {
    return particle.StartPosition + particle.StartDirection * Progress(particle, config, time) +
           Axis::Up * (config.Gravity * time * time);
}

Vec3 GetSimpleReversedTargetPosition(const ParticleData& particle, const Config& config, float time) {
    // Walks the simple path backwards by asking for the time that is left. A particle that lives
    // from 2 to 5 is, after one second, where the simple path would be after two, and it reaches
    // StartPosition at its death.
    return GetSimpleTargetPosition(particle, config, particle.KillTime - particle.StartTime - time);
}

Vec3 OrbitOffset(const ParticleData& particle, const Config& config, float time) {
    // The quarter turn puts the start of the orbit on the z axis: with radius 2 and no progress,
    // the offset is (0, 0, 2).
    const float angle = Progress(particle, config, time) + Pi / 2;
    return {config.OrbitRadius * std::cos(angle), config.Gravity * time * time, config.OrbitRadius * std::sin(angle)};
}

Vec3 GetOrbitalTargetDirection(const ParticleData& particle, const Config& config, float time) {
    const Vec3 offset = OrbitOffset(particle, config, time);
    // A quarter turn of the offset in the ground plane gives a tangent to the circle; (0, 0, 2)
    // becomes (2, 0, 0). The height passes through unchanged.
    return {offset.z, offset.y, -offset.x};
}

/// A reversed particle begins at the far end of its path. Its flipped direction marks that as done.
void InitReversedParticles(const ParticleFrame& frame, ParticleData& particle, const Config& config) {
    if (particle.CurrentDirection != particle.StartDirection)
        return;
    // The negative time reaches one frame beyond the far end, so that the first step already has a
    // length. A life of 3 seconds and a frame of 0.02 give the point at 3.02.
    particle.CurrentPosition = GetSimpleReversedTargetPosition(particle, config, -frame.DeltaTime);
    particle.CurrentDirection = -particle.CurrentDirection;
}

Vec3 TargetPosition(const ParticleFrame& frame, ParticleData& particle, const Config& config) {
    if (particle.Type == ParticleType::Static)
        return particle.CurrentPosition;
    const float time = frame.Time - particle.StartTime;
    switch (config.MovementType) {
    case ParticleMovementType::Ballistic: return GetBallisticTargetPosition(particle, config, time);
    case ParticleMovementType::Simple: return GetSimpleTargetPosition(particle, config, time);
    case ParticleMovementType::SimpleReversed: return GetSimpleReversedTargetPosition(particle, config, time);
    case ParticleMovementType::Orbiting: return particle.StartPosition + OrbitOffset(particle, config, time);
    case ParticleMovementType::Orbital_Beam: return Guidance::GetOrbitalBeamPosition(frame, particle, time);
    // Every movement type without a case of its own is steered as a missile, so a new type needs
    // its case above.
    default: return Guidance::GetMissileTargetPosition(frame, particle, time);
    }
}

/// A value that eases in from one extreme after its particle's creation, and out to another before its death.
template <class T>
T Faded(const ParticleData& particle, float now, T full, T first, float inDuration, T last, float outDuration) {
    // A ratio of 0 gives the extreme and 1 the full value; one that is not a number counts as 1.
    // From 0 to a full 0.8, half a second into a two-second fade gives 0.2.
    const auto blend = [&](T extreme, float ratio) {
        return extreme + (full - extreme) * (std::isnan(ratio) ? 1 : Clamp01(ratio));
    };
    // The way in has precedence if the two fades overlap. In a life of 3 seconds with fades of 2
    // each, the value climbs to full at second 2 and then drops at once to the halfway point of
    // the way out. A duration of zero skips this branch, and with it the division.
    if (now < particle.CreationTime + inDuration)
        return blend(first, (now - particle.CreationTime) / inDuration);
    if (now > particle.KillTime - outDuration)
        return blend(last, (particle.KillTime - now) / outDuration);
    return full;
}

// Both values start from the unfaded ones, never from the current ones, so repeated calls at the
// same time do not compound.
void Fade(ParticleData& particle, const Config& config, float now) {
    particle.CurrentAlpha = Faded(particle, now, particle.UnfadedAlpha, config.StartAlpha, config.FadeInDuration,
                                  config.EndAlpha, config.FadeOutDuration);
    const Vec2 scale = particle.StartScale;
    particle.CurrentScale = Faded(particle, now, scale, scale * config.StartScalesMultiplier, config.ScaleInDuration,
                                  scale * config.EndScalesMultiplier, config.ScaleOutDuration);
}

void Move(ParticleData& particle, const Config& config, Vec3 target, float stepLength) {
    if (particle.Type == ParticleType::Beam) {
        // A quad is placed by its centre: a beam from 0 to 8 sits at 4 with a width of 8. This
        // overwrites the origin, which BeginStep restores in the next frame. An orbital beam keeps
        // its place on the ground and takes only the target's height.
        particle.CurrentPosition = IsOrbitalBeam(particle, config) ? WithY(particle.CurrentPosition, target.y)
                                                                   : (particle.CurrentPosition + target) * 0.5f;
        // Only its time ends a beam.
        particle.KillFrame = ParticleData::Alive;
        // Replaces the width that Fade has set, so a beam's scaling over time shows only in its
        // other dimension.
        particle.CurrentScale.x = stepLength;
    } else if (particle.Type != ParticleType::Static) {
        // The old position has to be saved first, since DirectionOfTravel takes the step from the
        // difference.
        particle.PreviousPosition = particle.CurrentPosition;
        particle.CurrentPosition = target;
    }
}

Vec3 DirectionOfTravel(const ParticleData& particle, float now) {
    const Vec3 step = particle.CurrentPosition - particle.PreviousPosition;
    // On the frame of its start, at rest, or with a parent transform index, a particle has no
    // travel of its own to read a direction from and keeps its start direction.
    const bool isUnderWay = particle.CurrentSpeed > 0 && particle.StartTime != now && particle.ParentTransformIndex < 0;
    return isUnderWay && step.x != 0 && step.z != 0 ? Normalized(step) : particle.StartDirection;
}

Axes Spun(const Axes& axes, float degrees) {
    if (degrees == 0)
        return axes;
    const float cos = std::cos(degrees * DegToRad);
    const float sin = std::sin(degrees * DegToRad);
    // Turns the first two axes about the third, which stays. At 90 degrees the first becomes the
    // old second, and the second the negated old first.
    return {axes[0] * cos + axes[1] * sin, axes[1] * cos - axes[0] * sin, axes[2]};
}

/// A quad that lies along `forward` and shows its face towards `up`, after so many quarter turns in its own plane.
/// With none, its top leads; with one, its left edge.
Axes LaidAlong(const ParticleFrame& frame, Vec3 forward, Vec3 up, int quarterTurns) {
    forward = Normalized(forward);
    const Vec3 right = Normalized(Cross(up, forward));
    // When `forward` runs along `up` there is no sideways direction, and the quad faces the camera
    // instead.
    if (right == Vec3(0))
        return frame.BillboardRotation;
    const std::array<Vec3, 4> edges{right, -forward, -right, forward};
    // The second axis is the edge one place back in the ring: no turns give right and forward, one
    // gives −forward and right. The third axis points away from `up` and fits all four pairs, so
    // none of them mirrors the quad. The turns must be 0 to 3, as they index the ring directly.
    return {edges[quarterTurns], edges[(quarterTurns + 3) % 4], Cross(right, forward)};
}

Vec3 FacingDirection(const ParticleFrame& frame, const ParticleData& particle, const Config& config) {
    // An orbit's direction is computed from its angle, and an orbital beam's is its start
    // direction, since FinishStep does not update CurrentDirection for it.
    if (config.MovementType == ParticleMovementType::Orbiting)
        return GetOrbitalTargetDirection(particle, config, frame.Time - particle.StartTime);
    return config.MovementType == ParticleMovementType::Orbital_Beam ? particle.StartDirection
                                                                     : particle.CurrentDirection;
}

Axes Orientation(const ParticleFrame& frame, const ParticleData& particle, const Config& config) {
    using enum ParticleOrientationType;
    // Taken from the age and not summed up, so the spin does not depend on the frame rate: 30
    // degrees at the start and 90 per second make 210 after two seconds. Only the three undirected
    // orientations use it.
    const float spin = particle.StartRotation + (frame.Time - particle.CreationTime) * config.RotationSpeed;
    const Vec3 toCamera = -frame.CameraForward;
    switch (config.Orientation) {
    case Billboard: return Spun(frame.BillboardRotation, spin);
    case Up: return Spun(Axes(Axis::Right, Axis::Forward, Axis::Down), spin);
    case Back: return Spun(Axes(1), spin);
    case UpDirected: return LaidAlong(frame, particle.CurrentDirection, Axis::Up, 1);
    case UpDirectedToFlashLight: return LaidAlong(frame, -frame.FirstPlayerDirection, Axis::Up, 1);
    case FaceDownAndUpToCamera: return LaidAlong(frame, particle.CurrentDirection, toCamera, 0);
    case FaceForwardAndUpToCamera: return LaidAlong(frame, FacingDirection(frame, particle, config), toCamera, 1);
    case FaceLeftAndUpToCamera: return LaidAlong(frame, particle.CurrentDirection, toCamera, 2);
    case FaceRightAndUpToCamera: return LaidAlong(frame, particle.CurrentDirection, toCamera, 3);
    }
    return Axes(1);
}

/// How much of the first player's flashlight falls on a point.
float LightValue(const ParticleFrame& frame, Vec3 position) {
    const Vec3 toPoint = WithY(position - frame.FirstPlayerPosition, 0);
    // Kept above zero because a point at the player's own position would otherwise divide by zero
    // below.
    const float distance = std::max(Length(toPoint), NoLength);
    // Rounding can push the dot product slightly past 1, for which acos has no result.
    const float bearing = std::acos(Clamp(Dot(Normalized(toPoint), frame.FirstPlayerDirection), -1, 1));
    // The spot angle spans the whole cone, hence the half: with 40 degrees, a point at a bearing
    // of 30 is 10 outside.
    const float outsideCone = std::max(bearing - frame.FlashLightInnerSpotAngle * DegToRad / 2, 0.f);
    // From a right angle on, the tangent is no longer usable: it turns negative and would light
    // what lies behind.
    const float lit = outsideCone >= Pi / 2 ? 0 : Clamp01(1 - frame.NightShadowLerp * std::tan(outsideCone) / distance);
    return frame.CurrentLightningStep * lit * (1 - distance / frame.FlashLightRange) * LightValueScale;
}

Mat4 RenderMatrix(const ParticleFrame& frame, const ParticleData& particle, const Config& config, Vec3 position) {
    const Axes axes = Orientation(frame, particle, config);
    const Vec3 across = axes[0] * particle.CurrentScale.x;
    const Vec3 upward = axes[1] * particle.CurrentScale.y;
    const float depth = config.NoLightNoAlpha ? LightValue(frame, particle.CurrentPosition) : config.Offset.z;
    // The first two offsets are in units of the quad's size, since both axes already carry the
    // scale: 0.5 on a quad 4 wide shifts it by 2. The depth is unscaled.
    position += across * config.Offset.x + upward * config.Offset.y + axes[2] * depth;
    return {Vec4(across, 0), Vec4(upward, 0), Vec4(axes[2], 0), Vec4(position, 1)};
}

/// Whether the rest has run out; it is then drawn anew.
bool CountDown(const ParticleFrame& frame, float& rest, FloatRange range, float used) {
    if (range.max <= 0)
        return false;
    rest -= used;
    if (rest > 0)
        return false;
    // The overshoot is dropped, so a long step fires once and not several times: with a rest of
    // 0.3 and 1 used, the count simply starts again from a new draw.
    rest = range.GetRandomValueInRange(frame.GetRandomFloat());
    return true;
}

void CountSubParticles(const ParticleFrame& frame, ParticleData& particle, const Config& config, float stepLength) {
    const bool isFarEnough =
        CountDown(frame, particle.SubParticleRestSpawnDistance, config.SubParticleEmitDistanceRange, stepLength);
    const bool isDue =
        CountDown(frame, particle.SubParticleRestSpawnDelay, config.SubParticleEmitIntervalRange, frame.DeltaTime);
    // Both counts are taken before they are combined. Inside the condition itself, a distance that
    // has run out would keep the delay from being counted.
    particle.EmitSubParticleThisFrame = isFarEnough || isDue;
}

} // namespace

Vec3 BeginStep(const ParticleFrame& frame, ParticleData& particle) {
    const Config& config = frame.ConfigurationOf(particle);
    // This preparation has to come before TargetPosition, and for a reversed particle it also sets
    // the point from which this frame's path is searched.
    if (IsOrbitalBeam(particle, config))
        Guidance::InitOrbitalBeam(frame, particle);
    else if (config.MovementType == ParticleMovementType::SimpleReversed)
        InitReversedParticles(frame, particle, config);

    const Vec3 target = TargetPosition(frame, particle, config);
    Fade(particle, config, frame.Time);
    if (particle.Type != ParticleType::Beam)
        return target;
    // Undoes the midpoint that the last Move stored, so that the search for contacts runs from the
    // beam's origin along its full reach.
    particle.CurrentPosition = IsOrbitalBeam(particle, config) ? target : particle.StartPosition;
    return particle.CurrentPosition + BeamLength * particle.StartDirection;
}

void FinishStep(const ParticleFrame& frame, ParticleData& particle, Vec3 target) {
    const Config& config = frame.ConfigurationOf(particle);
    // Measured before Move, which overwrites the position. For a beam it is the beam's length, for
    // a static particle zero.
    const float stepLength = Distance(target, particle.CurrentPosition);
    particle.TraveledDistance += stepLength;
    Move(particle, config, target, stepLength);

    const bool isOrbital = IsOrbitalBeam(particle, config);
    if (!isOrbital)
        particle.CurrentDirection = DirectionOfTravel(particle, frame.Time);
    particle.Matrix4x4 = RenderMatrix(frame, particle, config, isOrbital ? particle.CurrentPosition : target);

    CountSubParticles(frame, particle, config, stepLength);
    // At 10 frames per second and a sheet of 8, an age of 1.5 seconds shows frame 15 % 8 = 7. The
    // dimension must not be zero when the rate is positive.
    if (config.TextureSheetAnimationFPS > 0)
        particle.AnimationSheetIndex = ToInt((frame.Time - particle.CreationTime) * config.TextureSheetAnimationFPS) %
                                       config.TextureSheetAnimationDimension;
}

} // namespace halvorn::ParticleMotion
