/*
 * Flattens one particle kind into a plain record of values, reading it through the public getters
 * so that rules applied there carry over. The record keeps no pointer to the asset, so a later
 * change to the asset does not reach a record that already exists. A new field needs a member in
 * the record and a line here, or it stays at its default.
 */
#include "data/particles/ParticleConfigurationData.h"

#include "data/particles/ParticleConfiguration.h"

namespace halvorn {

ParticleConfigurationData::ParticleConfigurationData(const ParticleConfiguration& configuration) {
    Orientation = configuration.Orientation();
    Offset = configuration.Offset();
    ParentOffset = configuration.ParentOffset();
    // The getter has already applied the animation switch, giving −1 when it is off. The frame
    // count on the next line ignores the switch: a 4 by 4 tiling gives 16 even for a still image,
    // so only the rate tells whether the sheet is animated.
    TextureSheetAnimationFPS = configuration.TextureSheetAnimationFPS();
    TextureSheetAnimationDimension = configuration.TextureSheetAnimationDimension();
    StartScalesMultiplier = configuration.StartScaleMultiplier();
    EndScalesMultiplier = configuration.EndScaleMutliplier();
    // A negative duration is passed on unchanged, so whoever reads the record must test for it
    // before using it as a length of time.
    ScaleInDuration = configuration.ScaleInDuration();
    ScaleOutDuration = configuration.ScaleOutDuration();
    StartAlpha = configuration.StartAlpha();
    EndAlpha = configuration.EndAlpha();
    FadeInDuration = configuration.FadeInDuration();
    FadeOutDuration = configuration.FadeOutDuration();
    NoLightNoAlpha = configuration.NoLightNoAlpha();
    MovementType = configuration.MovementType();
    Gravity = configuration.Gravity();
    Acceleration = configuration.Acceleration();
    RotationSpeed = configuration.RotationSpeed();
    MaximumSpeed = configuration.MaximumSpeed();
    IsDoingDamage = configuration.IsDoingDamage();
    IsExploding = configuration.IsExploding();
    ExplosionDetectionMode = configuration.ExplosionDetectionMode();
    KillWithOwner = configuration.KillWithOwner();
    // These two flags decide whether collisions count. The behaviours below are copied either way,
    // so a particle that collides with nothing still carries KillOrPenetrate by default.
    CheckGroundCollision = configuration.IsCollidingWithGround();
    CheckEntityCollision = configuration.IsCollidingWithEntity();
    BasePenetrationChance = configuration.BasePenetrationChance();
    MaxRandomPenetrationDeflectionAngle = configuration.MaxRandomPenetrationDeflectionAngle();
    EntityCollisionBehaviour = configuration.CollisionBehaviourEntity();
    ArmDelay = configuration.ArmDelay();
    GroundCollisionBehaviour = configuration.CollisionBehaviourGround();
    SpeedDampening = configuration.SpeedDampening();
    MinimumBounceSpeed = configuration.MinimumBounceSpeed();
    MaxRandomBounceDeflectionAngle = configuration.MaxRandomBounceDeflectionAngle();
    TurnSpeed = configuration.Turnspeed();
    OrbitRadius = configuration.OrbitRadius();
    DetectionRange = configuration.DetectionRange();
    StartTrackingDistance = configuration.StartTrackingDistance();
    StartTrackingDelay = configuration.StartTrackingDelay();
    IsTargettingSameTeam = configuration.IsTargettingSameTeam();
    TargetMustBeInFront = configuration.TargetMustBeInFront();
    ChangeAngleMinimum = configuration.ChangeAngleMinimum();
    ChangeAngleMaximum = configuration.ChangeAngleMaximum();
    ChangeIntervalMinimum = configuration.ChangeIntervalMinimum();
    ChangeIntervalMaximum = configuration.ChangeIntervalMaximum();
    ChangeLerp = configuration.ChangeLerp();
    FloorImpactDecalEntityHit = configuration.FloorImpactDecalEntityHit();
    FloorImpactDecalKill = configuration.FloorImpactDecalKill();
    FloorImpactDecalBounce = configuration.FloorImpactDecalBounce();

    // Without an emission the ranges keep their −1 defaults, so an authored interval of 0.1 to 0.2
    // is dropped and the record shows no pace at all.
    if (configuration.SubParticleEmissionConfiguration()) {
        SubParticleEmitDistanceRange = configuration.SubParticleDistanceRange();
        SubParticleEmitIntervalRange = configuration.SubParticleIntervalRange();
    }
}

} // namespace halvorn
