/*
 * Flattens an EntityConfiguration into plain values for the jobs. The constructor copies most
 * settings unchanged and works out the rest once: spawn duration, height, squared ranges and
 * whether the entity shoots. It relies on the checks in EntityConfiguration::Finish, which keep
 * the spawn duration above zero when there is a spawn clip.
 */
#include "data/entities/EntityConfigurationData.h"

#include "data/entities/EntityConfiguration.h"
#include "data/entities/WeaponConfiguration.h"
#include "data/particles/ParticleConfiguration.h"
#include "engine/animation/AnimationClip.h"

#include <algorithm>

namespace halvorn {
namespace {

// Gives null without a weapon or when the weapon lists no projectiles, which the constructor takes
// to mean that the entity is not ranged.
const ParticleConfiguration* FirstProjectile(const EntityConfiguration& entity) {
    const WeaponConfiguration* weapon = entity.WeaponConfiguration();
    return weapon && !weapon->ProjetileParticleConfigurations().empty()
               ? weapon->ProjetileParticleConfigurations().front()
               : nullptr;
}

float SpawnDurationOf(const EntityConfiguration& entity) {
    if (!entity.HasSpawnAnimation())
        return 0.0f;
    // The test above guarantees a first clip. Further spawn clips do not affect the duration, even
    // if their lengths differ.
    return entity.ClipsOf(EntityState::Spawning).front()->Length() -
           entity.TransitionTimes()[ToIndex(EntityState::Spawning)];
}

float HeightOf(const EntityConfiguration& entity) {
    // Starting from 0 means that the height is not negative, and is 0 when no sphere is active.
    // Active spheres with tops at 0.9 and 1.8 give 1.8.
    float height = 0.0f;
    for (const HitSphere& sphere : entity.HitSpheres())
        if (sphere.IsActive)
            height = std::max(height, sphere.Top());
    return height;
}

} // namespace

EntityConfigurationData::EntityConfigurationData(const EntityConfiguration& configuration) {
    Speed = configuration.MovementSpeed();
    WanderingSpeed = configuration.WanderingSpeed();
    RotationSpeed = configuration.RotationSpeed();
    Radius = configuration.Radius();
    AlertedDuration = configuration.AlertedDuration();
    SpawnDuration = SpawnDurationOf(configuration);
    IsDissolving = configuration.IsDissolving();
    EntityHeight = HeightOf(configuration);
    ImpactToCenterOffset = configuration.ImpactToCenterOffset();

    // Squared ranges can be compared with squared distances, which saves a square root. The
    // tolerance is added before squaring: a range of 1 with a tolerance of 0.5 gives 1 and 2.25.
    AttackRangeSquared = configuration.AttackRange() * configuration.AttackRange();
    ToleratedAttackRangesSquared = configuration.ToleratedAttackRange() * configuration.ToleratedAttackRange();
    AttackDuration = configuration.AttackDuration();
    AttackSpawnDelay = configuration.AttackSpawnDelay();
    AttackBurstInterval = configuration.AttackBurstInterval();
    AttackBurstAmount = configuration.AttackBurstAmount();
    DoNotRotateWhileAttackDuration = configuration.DoNotRotateWhileAttackDuration();
    AttackWhileMoving = configuration.AttackWhileMoving();
    AttackBerforeInRange = configuration.AttackBerforeInRange();
    AlertAfterMoveAttack = configuration.AlertAfterMoveAttack();
    BulletSpawnOffset = configuration.BulletSpawnOffset();
    MoveAfterAttackBuckets = configuration.MoveAfterAttackBuckets();

    // Without a projectile these three fields keep the defaults from their declaration, so aim
    // prediction set on such an entity is not carried over.
    if (const ParticleConfiguration* projectile = FirstProjectile(configuration)) {
        IsRangedEntity = 1;
        UsePrediction = configuration.UseAimPrediction();
        EntityProjectileSpeed = projectile->AverageStartSpeed();
    }
}

} // namespace halvorn
