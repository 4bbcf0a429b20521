#pragma once

#include "core/utils/IntRange.h"
#include "engine/math/Vector.h"

namespace halvorn {

class EntityConfiguration;

/// What the jobs need of an `EntityConfiguration`, which explains the fields.
struct EntityConfigurationData {
    EntityConfigurationData() = default;
    explicit EntityConfigurationData(const EntityConfiguration& configuration);

    float Speed = 0.0f;
    float WanderingSpeed = 0.0f;
    float Radius = 0.0f;
    float AttackRangeSquared = 0.0f;
    float ToleratedAttackRangesSquared = 0.0f;
    float AttackDuration = 0.0f;
    float AttackSpawnDelay = 0.0f;
    float AttackBurstInterval = 0.0f;
    int AttackBurstAmount = 0;
    float AlertedDuration = 0.0f;
    float RotationSpeed = 0.0f;
    /// The mean start speed of the first projectile, for aiming ahead; −1 when the entity is not ranged.
    float EntityProjectileSpeed = -1.0f;
    /// The spawn clip's length less its transition; 0 without one.
    float SpawnDuration = 0.0f;
    float DoNotRotateWhileAttackDuration = 0.0f;
    /// 1 when the entity's weapon has a projectile, else 0.
    int IsRangedEntity = 0;
    bool UsePrediction = false;
    bool IsDissolving = false;
    bool AttackWhileMoving = false;
    bool AttackBerforeInRange = false;
    bool AlertAfterMoveAttack = false;
    /// The top of the highest active hit sphere, at scale 1.
    float EntityHeight = 0.0f;
    float ImpactToCenterOffset = 0.0f;
    Vec3 BulletSpawnOffset{0.0f};
    IntRange MoveAfterAttackBuckets{0, 0};
};

} // namespace halvorn
