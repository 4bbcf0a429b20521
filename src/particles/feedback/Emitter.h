#pragma once

#include "data/enums/CharacterEnums.h"
#include "engine/routines/Routine.h"
#include "particles/ParticleStore.h"

namespace halvorn {

class AbstractPlayerController;
class ImpactParticleEmissionData;
class ParticleEmissionData;

/// Where and for whom an emission plays.
struct Spray {
    /// From where a particle is, along its path.
    static Spray From(const ParticleData& particle, const ParticleConfiguration& kind);

    Vec3 Position{0};
    Vec3 Direction = Axis::Up;
    halvorn::Team Team = halvorn::Team::NeutralFriendly;
    int OwnerId = -1;
    float ParentSpeed = 0;
    float ParentScale = 1;
    /// In units of the weapon's minimum damage.
    float RelativeDamage = 1;
    int WeaponIndex = -1;
    /// Unless it is −1, the spray stops when this pickup is gone.
    int PickupIndex = -1;
    /// When set, position, speed and scale are taken from this piece of this robot at each burst.
    Handle<AbstractPlayerController> Robot{};
    EquipmentType Origin = EquipmentType::Torso;
};

/// Plays emissions: timed bursts of decorative particles, and the sprays of hits. Decoration leaves each pool's
/// reserve alone.
class Emitter : public Object {
public:
    Emitter(const ParticleSettings& settings, ParticleStore& store) : _settings(settings), _store(store) {}

    /// Starts every entry. Null is ignored.
    void Emit(const ParticleEmissionConfiguration* emission, const Spray& spray);
    /// Plays what is due at once, and the rest at the ends of later frames.
    void EmitDelayed(const ParticleEmissionData& entry, const Spray& spray);
    /// Plays the entry that answers to the relative damage; −1 is the first at its plain size. Null is ignored.
    void SpawnImpactParticleEmission(const ImpactParticleEmissionConfiguration* emission, Vec3 position, Vec3 direction,
                                     Team team, float damageRelative);

private:
    Routine Play(const ParticleEmissionData* entry, Spray spray, int loops);
    /// False when the spray has come to an end.
    bool Burst(const ParticleEmissionData& entry, Spray spray);

    const ParticleSettings& _settings;
    ParticleStore& _store;
};

} // namespace halvorn
