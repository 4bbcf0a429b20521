/*
 * Turns contacts into records on two lists, one for hits and one for marks on the ground. The hit
 * overload that takes a strike works out point and normal, then hands over to the plain one, which
 * stores the record and returns it as stored, so that callers can go on using its normal.
 */
#include "particles/jobs/HitRecorder.h"

namespace halvorn {
namespace {

/// How far a hit's normal leans from the sphere's towards the incoming shot.
constexpr float LeanTowardsShot = 0.3f;
/// For robots and the ground, which have no kind to say so.
constexpr float DefaultImpactToCenterOffset = 0.2f;
constexpr float MissTowardsCamera = 0.5f;

// The blend is not brought back to unit length: outward (0, 1, 0) and backward (1, 0, 0) give
// (0.3, 0.7, 0).
Vec3 NormalOf(const StrikeGeometry& strike) {
    const Vec3 outward = Normalized(strike.To - strike.SphereCentre);
    if (strike.From == strike.To)
        return outward;
    const Vec3 backward = Normalized(strike.From - strike.To);
    // At the sphere's very centre there is no outward direction, so the way back along the strike
    // is used alone. Explosions strike like this.
    return strike.To == strike.SphereCentre ? backward : LerpUnclamped(outward, backward, LeanTowardsShot);
}

} // namespace

ParticleHitData HitRecorder::HitBy(const ParticleData& particle) {
    return {.ParticleId = particle.Id, .ParticleRenderType = particle.RenderType, .Team = particle.Team};
}

ParticleHitData HitRecorder::CreateParticleImpact(ParticleHitData hit) {
    if (hit.HitNormal == Vec3(0))
        hit.HitNormal = Axis::Up;
    _hits.Add(hit);
    return hit;
}

ParticleHitData HitRecorder::CreateParticleImpact(ParticleHitData hit, const ParticleData& particle,
                                                  const StrikeGeometry& strike) {
    const float inward = hit.EntityPrototyp < 0
                             ? DefaultImpactToCenterOffset
                             : _frame.EntityConfigurationDatas[hit.EntityPrototyp].ImpactToCenterOffset;
    const Vec3 scale(particle.CurrentScale, 1);
    // Pulls the point from the contact towards the sphere's centre, further for a larger particle:
    // at offset 0.2, a contact 1 to the side ends at 0.8 with scale 1 and at 0.6 with scale 2.
    hit.HitPoint = strike.To - inward * scale * (strike.To - strike.SphereCentre);
    hit.HitNormal = NormalOf(strike);
    // Overwrites what the caller set: a record without a target is silent.
    hit.NoSound = hit.TargetId < 0;
    return CreateParticleImpact(hit);
}

void HitRecorder::CreateMissedImpact(Vec3 hitPoint, Vec3 hitNormal) {
    // Moved against the camera's view direction, nearer to the viewer. The absolute height keeps
    // the normal from pointing down.
    _hits.Add({.HitPoint = hitPoint - MissTowardsCamera * _frame.CameraForward,
               .HitNormal = Normalized(WithY(hitNormal, std::abs(hitNormal.y))),
               .DamageNumberType = DamageNumberType::Miss});
}

void HitRecorder::CreateParticleGroundImpact(Vec3 hitPoint, BucketFloorBurnParticleSize size, int configId,
                                             bool isBounce) {
    const int bucket = _frame.CellAt(hitPoint);
    // A larger mark would hang over the edge of the floor.
    if (size != BucketFloorBurnParticleSize::None && bucket >= 0 && _frame.Buckets[bucket].IsMarginal())
        size = BucketFloorBurnParticleSize::Small;
    // A negative bucket is recorded as it is; the test above only guards the lookup.
    _groundImpacts.Add({hitPoint, bucket, configId, size, isBounce});
}

} // namespace halvorn
