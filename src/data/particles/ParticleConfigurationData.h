/*
 * Holds the settings of a particle kind as plain values, with no pointers and no ownership, so a
 * record can be copied freely and read without the asset. It is filled in one step by the
 * constructor that takes a configuration; the members are public and nothing guards them
 * afterwards.
 */
#pragma once

#include "core/utils/FloatRange.h"
#include "data/enums/ParticleEnums.h"
#include "engine/math/Vector.h"

namespace halvorn {

// The constructor takes only a reference, so this declaration is enough and users of the record
// need not include the asset's header.
class ParticleConfiguration;

/// What the particle jobs need of a `ParticleConfiguration`, which explains the fields. The sheet rate, the maximum
/// speed and the maxima of the two emission ranges count only when above 0.
struct ParticleConfigurationData {
    // A default record differs from one built from an untouched configuration: its scale and fade
    // durations are 0 instead of −1, and its ChangeLerp is 0 instead of 0.2.
    ParticleConfigurationData() = default;
    explicit ParticleConfigurationData(const ParticleConfiguration& configuration);

    ParticleOrientationType Orientation = ParticleOrientationType::Billboard;
    Vec3 Offset{0.0f};
    Vec3 ParentOffset{0.0f};
    float TextureSheetAnimationFPS = 0.0f;
    int TextureSheetAnimationDimension = 0;
    float StartScalesMultiplier = 0.0f;
    float EndScalesMultiplier = 0.0f;
    float ScaleInDuration = 0.0f;
    float ScaleOutDuration = 0.0f;
    float StartAlpha = 0.0f;
    float EndAlpha = 0.0f;
    float FadeInDuration = 0.0f;
    float FadeOutDuration = 0.0f;
    bool NoLightNoAlpha = false;
    // Both ranges must start with a maximum of 0 or less, because the constructor leaves them
    // untouched for a kind without a path emission.
    FloatRange SubParticleEmitDistanceRange{-1.0f, -1.0f};
    FloatRange SubParticleEmitIntervalRange{-1.0f, -1.0f};

    ParticleMovementType MovementType = ParticleMovementType::Ballistic;
    float Gravity = 0.0f;
    float Acceleration = 0.0f;
    float RotationSpeed = 0.0f;
    float MaximumSpeed = 0.0f;

    bool IsDoingDamage = false;
    bool IsExploding = false;
    // The enum's name is qualified because the member of the same name hides it inside the struct.
    halvorn::ExplosionDetectionMode ExplosionDetectionMode = halvorn::ExplosionDetectionMode::ScreenSpaceHitSpheres;
    bool KillWithOwner = false;
    bool CheckGroundCollision = false;
    bool CheckEntityCollision = false;
    float BasePenetrationChance = 0.0f;
    float MaxRandomPenetrationDeflectionAngle = 0.0f;
    ParticleCollisionBehaviourType EntityCollisionBehaviour = ParticleCollisionBehaviourType::KillOrPenetrate;
    float ArmDelay = 0.0f;
    ParticleCollisionBehaviourType GroundCollisionBehaviour = ParticleCollisionBehaviourType::KillOrPenetrate;
    float SpeedDampening = 0.0f;
    float MinimumBounceSpeed = 0.0f;
    float MaxRandomBounceDeflectionAngle = 0.0f;

    float TurnSpeed = 0.0f;
    float OrbitRadius = 0.0f;
    float DetectionRange = 0.0f;
    float StartTrackingDistance = 0.0f;
    float StartTrackingDelay = 0.0f;
    bool IsTargettingSameTeam = false;
    bool TargetMustBeInFront = false;
    float ChangeAngleMinimum = 0.0f;
    float ChangeAngleMaximum = 0.0f;
    float ChangeIntervalMinimum = 0.0f;
    float ChangeIntervalMaximum = 0.0f;
    float ChangeLerp = 0.0f;

    BucketFloorBurnParticleSize FloorImpactDecalEntityHit = BucketFloorBurnParticleSize::None;
    BucketFloorBurnParticleSize FloorImpactDecalKill = BucketFloorBurnParticleSize::None;
    BucketFloorBurnParticleSize FloorImpactDecalBounce = BucketFloorBurnParticleSize::None;
};

} // namespace halvorn
