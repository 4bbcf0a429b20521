/*
 * Applies results that steer a character: its movement, attacks, animation and look. Entities of
 * the horde are changed through their records, robots mostly through their controllers, and a
 * target that lacks the needed part is passed over. The functions with isOn are called once to set
 * a block and again to lift it.
 */
#include "actions/results/ControlResults.h"

#include "actions/Combatants.h"
#include "actions/aim/ResultOrigins.h"
#include "control/AnimationController.h"
#include "control/CombatController.h"
#include "control/MovementController.h"
#include "engine/base/Log.h"
#include "levels/props/DefenseTurret.h"
#include "players/AbstractPlayerController.h"

namespace halvorn::ControlResults {

using namespace Combatants;

void KnockBack(const ResultApplication& use) {
    // The direction runs from the creator to the target, so both need a position.
    if (!HasRecord(use.Target) || !HasRecord(use.Creator))
        return;
    EntityInstanceData& target = Record(use.Target);
    const Vec3 away = Normalized(target._position - Record(use.Creator)._position);
    // Added to the force already there, so that several knocks add up instead of replacing each
    // other.
    target.SetExternalForce(target._externalForce + away * use.PowerUp(use.Result->Value()));
}

void SetMovementLock(const ResultApplication& use, bool isOn) {
    const AbstractPlayerController* robot = RobotOf(use.Target);
    MovementController* movement = robot ? robot->MovementController() : nullptr;
    if (!movement)
        return;
    switch (use.Result->Type()) {
    // Inverted, because allowing a robot to pass through enemies means that they no longer push
    // it.
    case ActionResultType::Movement_AllowMoveThroughEnemies: movement->SetIsPushedByEnemies(!isOn); break;
    case ActionResultType::Movement_Block: movement->SetIsMovementDisabled(isOn); break;
    case ActionResultType::Movement_BlockRotation: movement->SetIsRotationDisabled(isOn); break;
    case ActionResultType::Movement_ForceForward: movement->SetIsForceForwardMovement(isOn); break;
    default: break;
    }
}

void SetAttackBlocked(const ResultApplication& use, bool isOn) {
    if (HasRecord(use.Target) && !IsRobot(use.Target))
        Record(use.Target)._canAttack = !isOn;
    else if (const AbstractPlayerController* robot = RobotOf(use.Target); robot && robot->CombatController())
        robot->CombatController()->SetBlockShootingByAction(isOn);
}

void SetDefensesBlocked(const ResultApplication& use, bool isOn) {
    if (HasRecord(use.Target) && Horde().IsBossAlarmed() && Record(use.Target)._team == Team::Player)
        DefenseTurret::SetAttackBlockerCount(std::max(0, DefenseTurret::AttackBlockerCount() + (isOn ? 1 : -1)));
}

void PlayAnimation(const ResultApplication& use) {
    using enum PlayerActionAnimationType;
    if (!IsRobot(use.Target))
        return Log::Error(
            "ActionResultType.PlayAnimation is only supported for players and bosses, not normal entities!");
    const AbstractPlayerController* robot = RobotOf(use.Target);
    if (!robot)
        return;

    PlayerActionAnimationType animation = use.Result->PlayerActionAnimationType();
    Vec3 direction(0);
    if (animation == Throw_Left || animation == Throw_Right) {
        // For a throw from a weapon, the side on which the equipment sits overrides the configured
        // one.
        if (use.Result->LocalOriginType() == ActionLocalOriginType::Weapon)
            animation = ResultOrigins::IsLeft(use.Equipment) ? Throw_Left : Throw_Right;
        const EntityInstanceData& thrower = Record(use.Target);
        // An offset and not a point: aiming at (7, 0, 3) from (5, 0, 3) gives (2, 0, 0). Other
        // animations get a zero direction.
        direction =
            TargetSearch::GetAimPosition(use.Target, thrower._position, thrower._team, use.Lead) - thrower._position;
    }
    robot->AnimationController()->PlayActionAnimation(animation, direction);
}

void SetAlpha(const ResultApplication& use) {
    if (AbstractPlayerController* robot = RobotOf(use.Target))
        robot->SetAlpha(use.Result->Value());
}

} // namespace halvorn::ControlResults
