/*
 * Fills a pool slot from its start values, derives the launch elevation and remembers the bodies a
 * particle has struck. The constructor leaves the elevation level, so `SetShootingAngle` has to be
 * called separately for a shot that rises or falls. The text functions serve the log.
 */
#include "particles/ParticleData.h"

#include "engine/base/Clock.h"

#include <fmt/core.h>

#include <algorithm>

namespace halvorn {
namespace {

/// Elevations below this, in radians, count as level.
constexpr float LevelAngle = 0.00285f;

} // namespace

// The start time must already be a real clock time: 10 with a life of 2 gives a `KillTime` of 12.
// The current and previous positions both begin at the start, so the first step is not measured
// from the origin.
ParticleData::ParticleData(int id, ParticleRenderType renderType, int configIndex, const ParticleStart& start)
    : KillFrame(Alive), Id(id), Type(start.Type), RenderType(renderType), ConfigId(start.ConfigId),
      ConfigIndex(configIndex), ParentTransformIndex(start.ParentTransformId),
      ParentEntityDataIndex(start.ParentEntityId), Team(start.Team), OwnerId(start.OwnerId),
      WeaponIndex(start.WeaponIndex), ActionId(start.ActionId), CreationTime(start.StartTime),
      StartTime(start.StartTime), KillTime(start.StartTime + start.LifeTime), UnfadedAlpha(start.Alpha),
      StartRotation(start.Rotation), StartPosition(start.Position), CurrentPosition(start.Position),
      PreviousPosition(start.Position), StartScale(start.Scale), CurrentScale(start.Scale),
      StartDirection(start.Direction), CurrentDirection(start.Direction), StartSpeed(start.Speed),
      CurrentSpeed(start.Speed), Matrix4x4(1) {}

void ParticleData::SetShootingAngle(ParticleMovementType movement) {
    ShootingAngleCos = 1;
    ShootingAngleSin = 0;
    if (Type != ParticleType::Default || movement != ParticleMovementType::Ballistic)
        return;
    // For a unit vector the horizontal length is the cosine of the elevation and y is its sine.
    // (3, 4, 0) becomes (0.6, 0.8, 0), giving 0.6 and 0.8; a falling shot gets a negative sine.
    const Vec3 heading = Normalized(StartDirection);
    const float run = Length(XZ(heading));
    // A vertical direction has no heading to measure the elevation from.
    if (run > NoLength && std::abs(heading.y) > LevelAngle) {
        ShootingAngleCos = run;
        ShootingAngleSin = heading.y;
    }
}

// The ids form a ring of six: a seventh overwrites the first, and that body can be hit again.
void ParticleData::SetPreviousHitId(int id) {
    PreviousHitIds[PreviousHitIndex] = id;
    PreviousHitIndex = (PreviousHitIndex + 1) % RememberedHits;
}

bool ParticleData::HasHit(int id) const {
    return std::ranges::find(PreviousHitIds, id) != PreviousHitIds.end();
}

std::string ParticleData::ToString() const {
    return fmt::format("id: {}, IsActive: {}, KillFrame: {}, ConfigId: {}, StartPosition: {}, StartDirection: {}, "
                       "CurrentAlpha: {}, ParentEntityDataIndex: {}, UseEntityParenting: {}",
                       Id, IsCurrentlyActive(Clock::Frame()), KillFrame, ConfigId, PointText(StartPosition),
                       PointText(StartDirection), CurrentAlpha, ParentEntityDataIndex, UseEntityParenting());
}

std::string PointText(Vec3 point) {
    return fmt::format("({}, {}, {})", point.x, point.y, point.z);
}

} // namespace halvorn
