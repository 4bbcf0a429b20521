#pragma once

#include "engine/jobs/AppendList.h"
#include "particles/jobs/ParticleFrame.h"

namespace halvorn {

/// A particle or a blast meeting a sphere or the ground.
struct StrikeGeometry {
    Vec3 SphereCentre{0};
    /// The step that ended in the contact.
    Vec3 From{0};
    Vec3 To{0};
};

/// Writes what one pool's contacts leave for the late pass. What does not fit in the lists is dropped.
class HitRecorder {
public:
    HitRecorder(const ParticleFrame& frame, AppendList<ParticleHitData>& hits,
                AppendList<ParticleGoundImpactData>& groundImpacts)
        : _frame(frame), _hits(hits), _groundImpacts(groundImpacts) {}

    /// A record that names the particle, and has no target, damage, creator or weapon yet.
    static ParticleHitData HitBy(const ParticleData& particle);

    /// Adds the record as it is, but that a zero normal points up.
    ParticleHitData CreateParticleImpact(ParticleHitData hit);
    /// Adds the record with a point and normal worked out from the strike.
    ParticleHitData CreateParticleImpact(ParticleHitData hit, const ParticleData& particle,
                                         const StrikeGeometry& strike);
    /// A dodged hit.
    void CreateMissedImpact(Vec3 hitPoint, Vec3 hitNormal);
    void CreateParticleGroundImpact(Vec3 hitPoint, BucketFloorBurnParticleSize size, int configId, bool isBounce);

private:
    const ParticleFrame& _frame;
    AppendList<ParticleHitData>& _hits;
    AppendList<ParticleGoundImpactData>& _groundImpacts;
};

} // namespace halvorn
