#pragma once

#include "engine/base/Handle.h"
#include "particles/ParticlePool.h"
#include "particles/ParticleRegistry.h"
#include "particles/ParticleSettings.h"

namespace halvorn {

class SceneObject;

/// Start values for a neutral particle without owner or parent, drawn from the kind's ranges.
ParticleStart DrawParticleStart(const ParticleConfiguration& kind, Vec3 position, Vec3 direction = Vec3(0));

/// The four pools with their registry: it creates, finds, fades and deletes particles. Main thread only, and only
/// while no job runs.
class ParticleStore {
public:
    explicit ParticleStore(const ParticleSettings& settings) : _settings(settings) {}

    /// Set from the start of the particle jobs until they are waited for. The operations on particles below log a
    /// call in between as an error, since it races with the jobs.
    void SetJobsMayRun(bool mayRun) { _jobsMayRun = mayRun; }

    void BuildPools();
    bool HasPools() const { return _hasPools; }
    ParticlePool& Pool(ParticleRenderType type) { return _pools[static_cast<int>(type)]; }
    ParticleSettings::PerPool<ParticlePool>& Pools() { return _pools; }
    /// Calls `visit(pool, slot, particle)` for each particle of the overlay that lives in this frame, pool by pool of
    /// those that are active, and slot by slot upwards.
    template <class Visit>
    void ForEachLivingOverlay(int frame, Visit visit);

    /// The new particle's slot, or −1.
    int Create(ParticleStart start);
    bool IsFreeLowPriority(ParticleRenderType type) const;
    /// Null unless a living particle is at this address.
    ParticleData* Find(ParticleRenderType type, int index);
    void Delete(ParticleRenderType type, int index);
    void FadeOut(ParticleRenderType type, int index, float delay);

    /// The same index for as long as the parent lives. A parent that is gone leaves its index to a new one once no
    /// particle follows it any more, so the list is only as long as the most parents that were alive at once.
    int GetParentIndex(const SceneObject& parent);
    /// Null once it is destroyed.
    const SceneObject* Parent(int parentIndex) const;

    ParticleRegistry Registry;

private:
    /// Null, with an error in the log, for an address outside the pools.
    ParticleData* Checked(ParticleRenderType type, int index);
    /// The index of a parent that is gone and that no particle follows any more, or −1.
    int FindFreedParent();
    /// Logs a call from inside the jobs' window.
    void CheckNoJobRuns(std::string_view operation) const;

    const ParticleSettings& _settings;
    ParticleSettings::PerPool<ParticlePool> _pools;
    bool _hasPools = false;
    bool _jobsMayRun = false;
    std::vector<Handle<const SceneObject>> _parentTransforms;
    /// Those that have been reported as not registered.
    std::unordered_set<int> _missingIds;
};

template <class Visit>
void ParticleStore::ForEachLivingOverlay(int frame, Visit visit) {
    for (ParticlePool& pool : _pools) {
        if (!pool.IsActive)
            continue;
        for (int slot = pool.FirstUsed(); slot < pool.Size(); ++slot)
            if (ParticleData& particle = pool[slot]; IsOverlay(particle.Type) && particle.IsCurrentlyActive(frame))
                visit(pool, slot, particle);
    }
}

} // namespace halvorn
