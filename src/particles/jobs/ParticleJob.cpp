/*
 * Runs one pool's frame as a parallel pass followed by a serial one. The parallel pass drops
 * inactive slots, notes expired particles as deaths, and finishes the step of those whose path is
 * free. The rest go through the contact list to the serial pass, which resolves each and only then
 * completes its step.
 */
#include "particles/jobs/ParticleJob.h"

#include "particles/jobs/ParticleMotion.h"

namespace halvorn {
namespace {

constexpr int BatchSize = 32;

} // namespace

ParticleJob::ParticleJob(const ParticleFrame& frame, const ScreenBodies& bodies, ParticlePool& pool, size_t hitCapacity,
                         AppendList<ParticleGoundImpactData>& groundImpacts)
    : _frame(frame), _bodies(bodies), _pool(pool), _contacts(pool.Size()), _hits(hitCapacity),
      _resolver(frame, HitRecorder(frame, _hits, groundImpacts)) {}

JobHandle ParticleJob::Schedule(JobHandle after) {
    _contacts.Clear();
    _hits.Clear();
    JobSystem& jobs = *JobSystem::Instance();
    return jobs.Schedule(*this, jobs.ScheduleParallel(*this, _pool.Size() - _pool.FirstUsed(), BatchSize, after));
}

void ParticleJob::Execute(int nth) {
    ParticleData& particle = _pool[_pool.FirstUsed() + nth];
    if (!particle.IsCurrentlyActive(_frame.FrameCount) || particle.ConfigIndex < 0 ||
        particle.ConfigIndex >= std::ssize(_frame.ParticleConfigurationDatas))
        return;
    if (HasExpired(particle)) {
        // The serial job finds the particle again by this Id, so it has to equal the slot in the
        // pool.
        _contacts.Add({.Index = particle.Id, .With = ParticleContact::Kind::Death});
        return;
    }

    const ParticleContact contact = FindContact(_frame, _bodies, particle, ParticleMotion::BeginStep(_frame, particle));
    if (contact.With == ParticleContact::Kind::None)
        ParticleMotion::FinishStep(_frame, particle, contact.Target);
    else
        _contacts.Add(contact);
}

void ParticleJob::Execute() {
    // Threads add their contacts in whatever order they get there; without the sort, the outcome
    // of a frame would depend on their timing.
    std::ranges::sort(_contacts.Items(), {}, &ParticleContact::Index);
    for (const ParticleContact& contact : _contacts.Items()) {
        ParticleData& particle = _pool[contact.Index];
        _resolver.Resolve(particle, contact);
        // A particle that ran out of time is resolved where it stands and is not moved again.
        if (contact.With != ParticleContact::Kind::Death)
            ParticleMotion::FinishStep(_frame, particle, contact.Target);
    }
}

bool ParticleJob::HasExpired(const ParticleData& particle) const {
    if (_frame.Time > particle.KillTime)
        return true;
    // An index of −1 also covers particles that may outlive their owner, so the entity records are
    // not read for them.
    const int owner = _frame.ConfigurationOf(particle).KillWithOwner ? _frame.GetOwnerValueIndex(particle) : -1;
    return owner >= 0 && _frame.Entities[owner]._state == EntityState::Dead;
}

} // namespace halvorn
