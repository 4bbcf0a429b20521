#pragma once

#include "engine/base/NamedEnum.h"

namespace halvorn {

/// Where an action comes from; picks the power, duration and cooldown stats that apply to it.
NAMED_ENUM(ActionOriginType, Undefined, Ability, Item);

/// Whether an action helps or harms; picks the buff or debuff stats that apply to it.
NAMED_ENUM(ActionType, Undefined, Buff, Debuff);

/// The situations in which a boss uses an action. These are flags: test them with HasUsage.
NAMED_ENUM(ActionUsageType, Attack = 1, Approach = 2, Defense = 4);

/// Whether `usage` shares a flag with `wanted`.
constexpr bool HasUsage(ActionUsageType usage, ActionUsageType wanted) {
    return (static_cast<int>(usage) & static_cast<int>(wanted)) != 0;
}

constexpr ActionUsageType operator|(ActionUsageType a, ActionUsageType b) {
    return static_cast<ActionUsageType>(static_cast<int>(a) | static_cast<int>(b));
}

/// What a condition of an action tests.
// clang-format off
NAMED_ENUM(ActionConditionType,
           Always = 0,
           Action_StackBiggerThan = 3,
           Action_ChargesBiggerThan = 6,
           Action_Cooldown_BiggerThan = 10,
           Action_Cooldown_BiggerEqualThan = 11,
           Action_Cooldown_SmallerThan = 12,
           Action_Cooldown_SmallerEqualThan = 13,
           Action_NotTicked = 15,
           Action_Time_SinceActionTriggered_MoreThan = 20,
           Action_Frame_SinceActionTriggered_MoreThan = 21,
           Action_Time_SinceActionTriggered_LessThan = 22,
           Action_Frame_SinceActionTriggered_LessThan = 23,
           Action_Frame_SinceActionTriggered_Equals = 24,
           Action_Time_SinceActionTicked_MoreThan = 25,
           Action_Frame_SinceActionTicked_MoreThan = 26,
           Action_Time_SinceActionTicked_LessThan = 27,
           Action_Frame_SinceActionTicked_LessThan = 28,
           Action_Frame_SinceActionTicked_Equals = 29,
           ValueData_Changed = 30,
           ValueData_Increased = 31,
           ValueData_Decreased = 32,
           ValueData_MovementSpeed_IncreasedByMin = 33,
           ValueData_MovementSpeed_DecreasedByMin = 34,
           GetHit_Normal = 40,
           GetHit_Critical = 50,
           GetHit_Weakpoint = 51,
           GetHit_CriticalWeakpoint = 52,
           HitOther_Normal = 55,
           HitOther_Critical = 56,
           HitOther_Weakpoint = 57,
           HitOther_CriticalWeakpoint = 58,
           ReceiveDamage_HealthLostAbsoluteMoreThan = 60,
           ReceiveDamage_HealthLostRelativeMoreThan = 61,
           ReceiveDamage_ShieldLostAbsoluteMoreThan = 62,
           ReceiveDamage_ShieldLostRelativeMoreThan = 63,
           ReceiveDamage_PhysicalMoreThan = 64,
           ReceiveDamage_EnergyMoreThan = 65,
           ReceiveDamage_FrostMoreThan = 66,
           ReceiveDamage_ChemicalMoreThan = 67,
           DealDamage_HealthMoreThan = 70,
           DealDamage_ShieldMoreThan = 71,
           DealDamage_PhysicalMoreThan = 72,
           DealDamage_EnergyMoreThan = 73,
           DealDamage_FrostMoreThan = 74,
           DealDamage_ChemicalMoreThan = 75,
           Heal_AbsoluteMoreThan = 77,
           Heal_RelativeMoreThan = 78,
           UseActiveAction_Any = 80,
           UseActiveAction_OfType = 81,
           Scrap_AddedMoreThan = 90,
           Scrap_RemovedMoreThan = 91,
           EnemiesInRange_InThreeBucketMoreThan = 101,
           EnemiesInRange_InFiveBucketMoreThan = 103,
           EnemiesInRange_InSevenBucketMoreThan = 105,
           EnemiesInRange_InNineBucketMoreThan = 107,
           Ammunition_Normalized_MoreThan = 110,
           Ammunition_Normalized_LessThan = 111,
           Ammunition_Reload_Start = 112,
           Ammunition_Reload_End = 113,
           Movement_Started = 120,
           Movement_Stopped = 121,
           Movement_StandStillLongerThan = 122,
           Die = 130,
           Activate = 132,
           KillOther = 140,
           EntityStateChangedTo = 150,
           BossIsVisible = 160,
           Random = 250,
           Input = 251,
           Summon_LifeTime = 260,
           ExtraShild_Hit = 270,
           ExtraShild_NoneOrCharge = 271,
           Has_Drone = 300);
// clang-format on

/// What a result of an action does to its target.
// clang-format off
NAMED_ENUM(ActionResultType,
           Modify_HealthRelative = 0,
           Modify_HealthAbsolute = 1,
           Modify_ShieldRelative = 2,
           Modify_ShieldAbsolute = 3,
           Modify_ShieldRestore = 4,
           Modify_ShieldShutdown = 5,
           Modify_HealthAbsorb = 6,
           Modify_Charges = 11,
           Modify_Freeze = 15,
           Modify_Poison = 16,
           Modify_Stats = 19,
           Audio_PlaySoundAndForget = 20,
           Audio_PlaySound = 21,
           Particle_Single = 30,
           Particle_Shoot = 31,
           Particle_Emission = 32,
           Particle_Throw = 33,
           Particle_FloorImpact = 34,
           Particle_SingleRandom = 35,
           Particle_SingleParented = 36,
           Screen_Shake = 50,
           Screen_Tint = 51,
           KnockBack = 53,
           Movement_AllowMoveThroughEnemies = 56,
           Movement_Block = 57,
           Movement_BlockRotation = 58,
           Movement_ForceForward = 59,
           Spawn_RandomSummon = 60,
           Spawn_ReviveAsEnemy = 61,
           Spawn_Wave = 62,
           Spawn_SummonInFront = 63,
           Spawn_RandomSummonHorde = 64,
           Kill = 65,
           PlayerOrBoss_PlayAnimation = 70,
           PlayerOrBoss_SetAlpha = 71,
           Undo_TriggerResult = 80,
           Undo_TickResult = 81,
           Action_DeleteSelf = 90,
           Action_Spawn = 91,
           DealDamage_Physical = 100,
           DealDamage_Energy = 101,
           DealDamage_Frost = 102,
           DealDamage_Chemical = 103,
           DamageAreaMarker_Circle = 110,
           Currency_Scrap = 120,
           Currency_Experience = 121,
           Attack_Block = 130,
           Attack_BlockDefenses = 131,
           ShowHealthbar = 140,
           ExtraShield_Charge = 150,
           ExtraShield_Activate = 151);
// clang-format on

/// Whom a result is applied to, as seen from the side of its creator.
// clang-format off
NAMED_ENUM(ActionResultTargetType,
           Self = 0,
           PlayerSummons = 1,
           AimPosition = 3,
           Allies_InRangeOfDifferentType = 4,
           Allies_InRange = 5,
           Allies_All = 6,
           Enemies_All = 9,
           Enemies_InRange = 10,
           Enemies_Visible = 13,
           Enemies_Bosses = 14,
           Enemies_Front_15 = 15,
           Enemies_Front_30 = 16,
           Enemies_Front_45 = 17,
           Enemies_Front_90 = 20,
           Enemies_Front_180 = 25,
           Enemies_Behind_180 = 26,
           Enemies_Behind_90 = 30);
// clang-format on

/// How far ahead of a moving target auto-aim points: by seconds, or by seconds per unit of distance.
NAMED_ENUM(AutoAimMode, AbsoluteTime, RelativeToDistance);

/// Where a result starts and which way it faces.
NAMED_ENUM(ActionLocalOriginType, Weapon, EquipmentCenter, CenterHitsphere, Floor, Sky, AimMarker, SkyAboveAimMarker,
           ToTheSky, Drones, WeaponLeft, WeaponRight);

/// The animations that a result can play on a player or boss.
// clang-format off
NAMED_ENUM(PlayerActionAnimationType,
           None = -1,
           Pickup = 0,
           Throw_Left = 1,
           Throw_Right = 2,
           Block = 3,
           Punch_UpperQuick = 4,
           Cast_Both = 5,
           QuickReload = 6,
           ShootAir = 7,
           Punch_Weapon = 10,
           Kick_Forward = 11,
           Kick_Roundhouse = 12,
           GroundShatter = 13,
           Throw_Low = 14,
           EyeLaser = 15,
           Kick_FootBazooka = 16,
           Punch_SuperPunch = 17,
           Jump = 18,
           Dance = 19);
// clang-format on

} // namespace halvorn
