#pragma once

#include "engine/jobs/JobSystem.h"
#include "particles/ParticleStore.h"

namespace halvorn {

/// One floating number: where it is, and the slots of the particles that show it.
struct DamageNumberData {
    static constexpr int MaximumDigits = 6;

    /// Its place in the ring.
    int Id = 0;
    /// Its size at rest.
    float Scale = -1;
    Vec3 Position{0};
    Vec3 Direction{0};
    /// −1 while the record is not in use.
    float CreationTime = -1;
    /// The icon, or the marker of a miss. Like a digit, it is −1 when absent.
    int Icon = -1;
    /// The digits and the icon together.
    int NumberOfDigits = 0;
    /// The units first.
    std::array<int, MaximumDigits> Digits{-1, -1, -1, -1, -1, -1};
    DamageNumberType Type = DamageNumberType::Default;
};

/// The numbers that fly up from hits. Each is a row of particles, which a job lines up, shrinks and pushes along
/// before the particle jobs run. They lie in a ring that overwrites its oldest.
class DamageNumbers {
public:
    DamageNumbers(const ParticleSettings& settings, ParticleStore& store) : _settings(settings), _store(store) {}

    /// Until it has been given a size, the ring takes no numbers.
    void Initialize(int maximumDamageNumbers);
    void AddDamageNumber(float damage, Vec3 position, Vec3 direction, DamageNumberType type);
    std::span<const DamageNumberData> Records() const { return _ring; }

    JobHandle Schedule(JobHandle after);
    /// The job: lays out one record, and writes only that and its own particles.
    void Execute(int index);

private:
    void CreateDigits(DamageNumberData& number, float damage);

    const ParticleSettings& _settings;
    ParticleStore& _store;
    std::vector<DamageNumberData> _ring;
    int _lastDamageNumberId = -1;
    /// The one pool that holds every icon and digit.
    ParticlePool* _pool = nullptr;
    int _frameCount = 0;
    float _time = 0;
};

} // namespace halvorn
