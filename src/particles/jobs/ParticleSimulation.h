#pragma once

#include "particles/jobs/ParticleJob.h"

#include <deque>

namespace halvorn {

class DamageNumbers;
class ParticleSettings;
class ParticleStore;

/// The frame's chain of particle jobs: it gathers what they need of the level, schedules them, and holds the hits
/// that they leave.
class ParticleSimulation {
public:
    ParticleSimulation(const ParticleSettings& settings, ParticleStore& store, DamageNumbers& numbers)
        : _settings(settings), _store(store), _numbers(numbers) {}

    /// Once the pools, the floor and the entity records exist.
    void Initialize(float mapScale, int width, int height, int hitCapacity);
    void SetWeaponArray(std::span<const WeaponConfigurationData> weapons) { _frame.Weapons = weapons; }

    /// Copies the hit spheres from the robots' bones.
    void UpdateRobotHitSpheres();
    std::span<const HitSphereData> PlayerAndBossesHitSpheres() const { return _robotSpheres; }

    /// Schedules the chain, and gives its last job.
    JobHandle StartJobs(float deltaTime, JobHandle after);
    /// Does for the overlay's particles what the chain would, with no time passing, while the chain stands still.
    void StepOverlay();

    /// These two are good once the chain is complete.
    std::span<const ParticleHitData> HitsOf(int pool) const { return _jobs[pool].Hits(); }
    std::span<const ParticleGoundImpactData> GroundImpacts() const { return _groundImpacts.Items(); }

private:
    void DescribeLevel();
    void DescribeCamera();
    void DescribePlayers();

    ParticleFrame _frame;
    const ParticleSettings& _settings;
    ParticleStore& _store;
    DamageNumbers& _numbers;
    ScreenBodies _bodies{_frame};
    std::vector<HitSphereData> _robotSpheres;
    AppendList<ParticleGoundImpactData> _groundImpacts;
    /// By pool.
    std::deque<ParticleJob> _jobs;
    std::array<ParticleFreeIdsJob, ParticleRenderTypeCount> _freeIdsJobs;
};

} // namespace halvorn
