#pragma once

#include "engine/base/NamedEnum.h"

namespace halvorn {

/// The side something fights for. Props, litter, chests and gore are neutral.
NAMED_ENUM(Team, Player, Enemy, NeutralFriendly);

/// What an entity is doing. `Disabled` marks a free slot, `Blocked` a switched-off defense turret.
NAMED_ENUM(EntityState, Disabled, Idle, Wandering, Alerted, WaitForNextAttack, Approaching, Attacking,
           MoveForNextAttack, Dead, Spawning, Blocked = 99);

/// The states `Disabled` to `Spawning`, which index the animation tables of an entity.
inline constexpr int AnimatedEntityStateCount = 10;

/// The state of the extra shield that absorbs one hit.
NAMED_ENUM(ExtraShieldState, NoShield, Hit, Charging, Active);

/// The number of muzzles an enemy fires from; the value is that number.
NAMED_ENUM(EntityWieldingType, Single = 1, Dual = 2, Triple = 3, Quad = 4, Hex = 6);

/// Where an enemy's shots are aimed.
NAMED_ENUM(ShootDirectionType, TargetCenter, Up, Forward);

/// How the projectiles of one shot spread.
NAMED_ENUM(ProjectileShotPattern, RandomInDeviation, RandomInSubDeviation, AdditiveAngle, MaximumAngle);

/// What a pickup on the floor restores.
NAMED_ENUM(PickupType, Health, Ammo, Cooldown);

} // namespace halvorn
