#pragma once

#include "particles/jobs/HitRecorder.h"
#include "particles/jobs/HitSearch.h"

namespace halvorn {

/// Settles what a particle ran into: the body dodges or is hurt, and the particle dies, passes through, bounces or
/// explodes. It writes entity records, so only one thread may be in it.
class ContactResolver {
public:
    /// The id of the kind that hits only what stands next to its start.
    static constexpr int ShortReachConfigId = 295;

    ContactResolver(const ParticleFrame& frame, HitRecorder recorder) : _frame(frame), _recorder(recorder) {}

    void Resolve(ParticleData& particle, const ParticleContact& contact);

private:
    void HandleParticleImpact(ParticleData& particle, const ParticleContact& contact);
    void HandleBeamImpact(ParticleData& beam, const ParticleContact& contact);
    ParticleHitData ApplyDamageAndReturnImpactData(ParticleData& particle, const ParticleContact& contact);
    void ApplyGroundCollisionImpact(ParticleData& particle, Vec3 target);
    void ApplyBeamGroundImpact(ParticleData& beam, Vec3 target);
    void KillParticle(ParticleData& particle);

    /// Whether a beam may strike now. If so, its next tick is put off by its weapon's cycle.
    bool TakeBeamTick(ParticleData& beam) const;
    /// Slows a bouncing particle, and tells whether it is still fast enough to bounce.
    bool Bounces(ParticleData& particle, ParticleCollisionBehaviourType behaviour) const;
    bool IsPenetrating(const ParticleData& particle) const;
    void ReflectParticle(ParticleData& particle, Vec3 hitPoint, Vec3 hitNormal, bool noSound);
    /// Restarts the particle's flight from a point, up to so many degrees to either side of a direction.
    void Redirect(ParticleData& particle, Vec3 from, Vec3 direction, float maximumDegrees) const;

    const ParticleFrame& _frame;
    HitRecorder _recorder;
};

} // namespace halvorn
