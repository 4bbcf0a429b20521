/*
 * Collects kinds by following each configuration to its hostile form and emissions, and each
 * emission to the kinds it starts, and numbers those that are prepared.
 */
#include "particles/ParticleRegistry.h"

#include "data/particles/ParticleConfiguration.h"
#include "data/particles/ParticleEmissionConfiguration.h"

namespace halvorn {

void ParticleRegistry::Register(ParticleConfiguration& configuration) {
    if (!_byId.contains(configuration.Id())) {
        // The id is in the map before the recursion, so two forms that name each other end it. The
        // deque keeps the kind's address valid as it grows.
        _byId[configuration.Id()] = &_kinds.emplace_back(ParticleKind{.Configuration = &configuration});
        if (configuration.HostileForm())
            Register(*configuration.HostileForm());
    }
    // Also runs for a known id, whose configuration may bring new emissions. Each emission is
    // entered once, which ends cycles.
    Register(configuration.ImpactParticleEmissionConfiguration());
    Register(configuration.KillParticleEmissionConfiguration());
    Register(configuration.SubParticleEmissionConfiguration());
}

void ParticleRegistry::Register(const ParticleEmissionConfiguration* emission) {
    if (!emission || !_emissions.insert(emission).second)
        return;
    for (const ParticleEmissionData& entry : emission->Emissions())
        if (entry.Configuration())
            Register(*entry.Configuration());
}

const ParticleKind* ParticleRegistry::Find(int id) const {
    const auto entry = _byId.find(id);
    return entry == _byId.end() ? nullptr : entry->second;
}

void ParticleRegistry::Prepare(ParticleKind& kind) {
    if (kind.ConfigIndex >= 0)
        return;
    // Both lists must grow together, because this index addresses each of them.
    kind.ConfigIndex = static_cast<int>(_prepared.size());
    _prepared.push_back(&kind);
    _snapshots.emplace_back(*kind.Configuration);
}

} // namespace halvorn
