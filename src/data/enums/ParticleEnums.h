#pragma once

#include "engine/base/NamedEnum.h"

namespace halvorn {

/// The pool, atlas and material that draw a particle.
NAMED_ENUM(ParticleRenderType, TransparentUI, TransparentCutout, Additive, Multiplicative);

inline constexpr int ParticleRenderTypeCount = 4;

/// The role of a particle, which decides how it follows its parent and whether the job moves it.
NAMED_ENUM(ParticleType, Default, LaserPointer, AmmunitionBar, HealthBar, UI, UI_Digit, AimMarker, ProgressBar, Shadow,
           BossActionWarning, ParentedDrone, Beam, StatusIcon, UI_BossMarker, UI_ChestMarker, Static, Shadow_Dynamic);

/// Whether the overlay places particles of this type, on the screen rather than in the level.
constexpr bool IsOverlay(ParticleType type) {
    using enum ParticleType;
    return type == UI || type == UI_Digit || type == UI_BossMarker || type == UI_ChestMarker;
}

/// The path that a particle takes.
NAMED_ENUM(ParticleMovementType, Ballistic = 0, Simple = 3, SimpleReversed = 4, Orbiting = 5, Missile_Dull = 10,
           Missile_Homing = 11, Orbital_Beam = 20);

/// How a particle's quad is turned.
NAMED_ENUM(ParticleOrientationType, Billboard, FaceForwardAndUpToCamera, Up, UpDirected, UpDirectedToFlashLight,
           FaceLeftAndUpToCamera, FaceDownAndUpToCamera, FaceRightAndUpToCamera, Back);

/// How an explosion finds the bodies within its range.
NAMED_ENUM(ExplosionDetectionMode, ScreenSpaceHitSpheres, FloorDistance);

/// What a particle does when it meets a body or the ground.
NAMED_ENUM(ParticleCollisionBehaviourType, KillOrPenetrate, Bounce);

/// The look of a floating number.
NAMED_ENUM(DamageNumberType, Default, Critical, Weakpoint, CriticalWeakpoint, Healing, Scrap, Miss, Poison);

/// The size of a scorch mark on the floor.
NAMED_ENUM(BucketFloorBurnParticleSize, None, Small, Medium, Big);

} // namespace halvorn
