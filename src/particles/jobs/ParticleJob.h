#pragma once

#include "engine/jobs/JobSystem.h"
#include "particles/ParticlePool.h"
#include "particles/jobs/ContactResolver.h"

namespace halvorn {

/// Advances one pool by a frame, in two jobs. The first, in parallel, moves each particle and searches its path; it
/// writes nothing but that particle. The few that run into something wait for the second, which settles them one by
/// one in slot order. So no lock is needed, and every hit of a frame takes effect.
class ParticleJob {
public:
    ParticleJob(const ParticleFrame& frame, const ScreenBodies& bodies, ParticlePool& pool, size_t hitCapacity,
                AppendList<ParticleGoundImpactData>& groundImpacts);

    /// Forgets the last frame's hits and schedules both jobs.
    JobHandle Schedule(JobHandle after);
    /// Those of the latest frame.
    std::span<const ParticleHitData> Hits() const { return _hits.Items(); }

    /// The parallel job, for the nth of the pool's used slots.
    void Execute(int nth);
    /// The serial job.
    void Execute();

private:
    bool HasExpired(const ParticleData& particle) const;

    const ParticleFrame& _frame;
    const ScreenBodies& _bodies;
    ParticlePool& _pool;
    AppendList<ParticleContact> _contacts;
    AppendList<ParticleHitData> _hits;
    ContactResolver _resolver;
};

} // namespace halvorn
