#pragma once

#include "particles/jobs/HitRecorder.h"

namespace halvorn {

/// One hit of a particle, or of its blast, on one body. The particle has an owner and a weapon.
struct Blow {
    const ParticleData& Particle;
    const WeaponConfigurationData& Weapon;
    /// Entity slots; they may be the same.
    int Owner;
    int Target;
    StrikeGeometry Strike;
    bool IsWeakpoint = false;
    bool FromExplosion = false;
};

/// Rolls the blow's damage, takes it from the target, alerts, freezes and poisons it, credits the shooter and records
/// the hit. It writes entity records, so only one thread may be in it.
ParticleHitData ApplyResistanceAndDamage(const ParticleFrame& frame, HitRecorder& recorder, const Blow& blow);

/// Adds the knock-back of the blow's weapon and shooter to its target, along the floor.
void ApplyKnockback(const ParticleFrame& frame, const Blow& blow, Vec3 direction);

/// Rolls whether the body in this slot dodges.
bool RollDodge(const ParticleFrame& frame, int target);

} // namespace halvorn
