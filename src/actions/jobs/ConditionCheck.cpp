/*
 * Answers whether a slot's conditions hold, from the frame's snapshot alone. AreMet looks up each
 * index of a list in the frame's condition table and passes the entry to IsConditionMatched, which
 * compares the condition's one value with the slot's times and counters, the owner's record of
 * this frame, or its stats. Cooldown and duration come from SharedActionJobLogic, so that they
 * match what the rest of the action logic uses. The enemy counts read the grid's buckets, and the
 * boss test reads the records behind the players'.
 */
#include "actions/jobs/ConditionCheck.h"

#include "actions/SharedActionJobLogic.h"
#include "data/actions/ActionConfiguration.h"
#include "data/stats/EntityValueData.h"
#include "horde/EntityBucket.h"
#include "horde/EntityInstanceData.h"
#include "horde/GridWindow.h"

#include <algorithm>

namespace halvorn {

// Everything is kept by reference, so a check must not outlive the frame or the slot. The slot has
// to hold an action, because its ConfigIndex is used without a test and a negative one would turn
// into a huge index.
ConditionCheck::ConditionCheck(const ActionFrame& frame, int entityIndex, const ActionData& slot)
    : _frame(frame), _owner(frame.Entities[static_cast<size_t>(entityIndex)]),
      _stats(frame.EntityValues[static_cast<size_t>(entityIndex)]), _slot(slot),
      _action(frame.ActionConfigurations[static_cast<size_t>(slot.ConfigIndex)]) {}

bool ConditionCheck::AreMet(const ConditionIndexes& conditions, bool isUntrigger) const {
    // An empty list holds, and NoCondition entries count as met. Testing stops at the first
    // failure, so the order of a list matters for Random and the extra shield: they use up a
    // number or the claim only when they are reached.
    return std::ranges::all_of(conditions, [&](int index) {
        return index == NoCondition ||
               IsConditionMatched(_frame.ActionConditions[static_cast<size_t>(index)], isUntrigger);
    });
}

bool ConditionCheck::IsConditionMatched(const ActionConditionData& condition, bool isUntrigger) const {
    using enum ActionConditionType;
    const float value = condition.Value;
    // The same value serves as a threshold, a number of frames, an enum value or a button,
    // depending on the type. The conversions mean something only to the cases that read them.
    const int number = ToInt(value);
    const auto stat = static_cast<EntityValueDataType>(number);
    const float now = _frame.Time;
    const int frame = _frame.FrameCount;
    const float healthLost = _owner._maximumNormalizedHealthDamageTakenThisFrame;
    const float shieldLost = _owner._maximumNormalizedShieldDamageTakenThisFrame;
    const float healed = _owner._maximumNormalizedHealingReceivedThisFrame;

    switch (condition.Type) {
    case Always: return true;
    case Action_StackBiggerThan: return static_cast<float>(_slot.Stacks) > value;
    case Action_ChargesBiggerThan: return static_cast<float>(_slot.Charges) > value;

    // Bigger and smaller refer to the time since the last untrigger, compared with the cooldown;
    // the condition's own value is not read. Untriggered at 10 with a cooldown of 3, this one
    // holds once the clock is past 13.
    case Action_Cooldown_BiggerThan: return CooldownEnd() < now;
    case Action_Cooldown_BiggerEqualThan: return CooldownEnd() <= now;
    case Action_Cooldown_SmallerThan: return CooldownEnd() > now;
    case Action_Cooldown_SmallerEqualThan: return CooldownEnd() >= now;

    case Action_Time_SinceActionTriggered_MoreThan:
        // For an untrigger the action's duration replaces the value. Triggered at 10 with a value
        // of 1 and a duration of 4, this holds after 11 as a trigger condition and after 14 as an
        // untrigger condition.
        return _slot.LastTriggerTime + (isUntrigger ? Duration() : value) < now;
    case Action_Time_SinceActionTriggered_LessThan: return _slot.LastTriggerTime + value > now;
    case Action_Frame_SinceActionTriggered_MoreThan: return frame - _slot.LastTriggerFrame > number;
    case Action_Frame_SinceActionTriggered_LessThan: return frame - _slot.LastTriggerFrame < number;
    case Action_Frame_SinceActionTriggered_Equals: return frame - _slot.LastTriggerFrame == number;
    // The value is scaled by the owner's stat: 10 with a SummonsDuration of 1.5 runs out 15
    // seconds after the trigger.
    case Summon_LifeTime: return _slot.LastTriggerTime + value * _stats.SummonsDuration < now;

    case Action_NotTicked: return _slot.LastTickTime == NeverHappened;
    case Action_Time_SinceActionTicked_MoreThan: return _slot.LastTickTime + value < now;
    case Action_Time_SinceActionTicked_LessThan: return _slot.LastTickTime + value > now;
    case Action_Frame_SinceActionTicked_MoreThan: return frame - _slot.LastTickFrame > number;
    case Action_Frame_SinceActionTicked_LessThan: return frame - _slot.LastTickFrame < number;
    case Action_Frame_SinceActionTicked_Equals: return frame - _slot.LastTickFrame == number;

    case ValueData_Changed: return _stats.HasChanged(stat, frame);
    case ValueData_Increased: return _stats.HasIncreased(stat, frame);
    case ValueData_Decreased: return _stats.HasDecreased(stat, frame);
    case ValueData_MovementSpeed_IncreasedByMin: return _stats.MovementSpeedModifier.HasValueIncreasedBy(frame, value);
    case ValueData_MovementSpeed_DecreasedByMin: return _stats.MovementSpeedModifier.HasValueDecreasedBy(frame, value);

    case GetHit_Normal: return _owner._getHitCountPerFrame > 0;
    case GetHit_Critical: return _owner._getCriticalHitCountPerFrame > 0;
    case GetHit_Weakpoint: return _owner._getWeakpointHitCountPerFrame > 0;
    case GetHit_CriticalWeakpoint: return _owner._getCriticalWeakpointHitCountPerFrame > 0;
    case HitOther_Normal: return _owner._hitOtherCountPerFrame > 0;
    case HitOther_Critical: return _owner._criticalHitOtherCountPerFrame > 0;
    case HitOther_Weakpoint: return _owner._weakpointHitOtherCountPerFrame > 0;
    case HitOther_CriticalWeakpoint: return _owner._criticalWeakpointHitOtherCountPerFrame > 0;
    case KillOther: return _owner._killsPerFrame > 0;

    // The record holds shares of the maximum, so the absolute variants scale them back: a loss of
    // 0.25 with a maximum health of 200 is 50.
    case ReceiveDamage_HealthLostAbsoluteMoreThan: return healthLost * _stats.MaxHealth.Value() > value;
    case ReceiveDamage_HealthLostRelativeMoreThan: return healthLost > value;
    case ReceiveDamage_ShieldLostAbsoluteMoreThan: return shieldLost * _stats.MaxShield.Value() > value;
    case ReceiveDamage_ShieldLostRelativeMoreThan: return shieldLost > value;
    case ReceiveDamage_PhysicalMoreThan: return _owner._maximumPhysicalDamageTakenThisFrame > value;
    case ReceiveDamage_EnergyMoreThan: return _owner._maximumEnergyDamageTakenThisFrame > value;
    case ReceiveDamage_FrostMoreThan: return _owner._maximumFrostDamageTakenThisFrame > value;
    case ReceiveDamage_ChemicalMoreThan: return _owner._maximumChemicalDamageTakenThisFrame > value;
    case DealDamage_HealthMoreThan: return _owner._maximumHealthDamageDealtThisFrame > value;
    case DealDamage_ShieldMoreThan: return _owner._maximumShieldDamageDealtThisFrame > value;
    case DealDamage_PhysicalMoreThan: return _owner._maximumPhysicalDamageDealtThisFrame > value;
    case DealDamage_EnergyMoreThan: return _owner._maximumEnergyDamageDealtThisFrame > value;
    case DealDamage_FrostMoreThan: return _owner._maximumFrostDamageDealtThisFrame > value;
    case DealDamage_ChemicalMoreThan: return _owner._maximumChemicalDamageDealtThisFrame > value;
    case Heal_AbsoluteMoreThan: return healed * _stats.MaxHealth.Value() > value;
    case Heal_RelativeMoreThan: return healed > value;

    case UseActiveAction_Any: return _owner._equipmentTypeOfActiveActionUsed.HasValueChanged(frame);
    case UseActiveAction_OfType: return _owner._equipmentTypeOfActiveActionUsed.HasValueChangedTo(frame, number);
    case Scrap_AddedMoreThan: return static_cast<float>(_owner._scrapChanged) > value;
    // The value is a positive amount: with 50, spending 60 gives a change of -60, which is below
    // -50.
    case Scrap_RemovedMoreThan: return static_cast<float>(_owner._scrapChanged) < -value;

    // The comparison is strict, so a value of 3 takes at least four enemies.
    case EnemiesInRange_InThreeBucketMoreThan: return GetNumberOfEnemiesInRange(3) > value;
    case EnemiesInRange_InFiveBucketMoreThan: return GetNumberOfEnemiesInRange(5) > value;
    case EnemiesInRange_InSevenBucketMoreThan: return GetNumberOfEnemiesInRange(7) > value;
    case EnemiesInRange_InNineBucketMoreThan: return GetNumberOfEnemiesInRange(9) > value;
    case BossIsVisible: return IsBossVisible();

    case Ammunition_Normalized_MoreThan: return _owner._normalizedAmmunition > value;
    case Ammunition_Normalized_LessThan: return _owner._normalizedAmmunition < value;
    case Ammunition_Reload_Start: return _owner._reloadStartedThisFrame;
    case Ammunition_Reload_End: return _owner._reloadEndedThisFrame;
    case Movement_Started: return _owner._movementStartedThisFrame;
    case Movement_Stopped: return _owner._movementStoppedThisFrame;
    // The value is a moment of the game clock, not a span: standing still since later than it. The record holds −1
    // while the owner moves, and the clock starts well above 0, so a value of 0 reads "while standing still".
    case Movement_StandStillLongerThan: return _owner._standStillStartTime > value;

    case Die: return _owner._state == EntityState::Dead;
    // An exact comparison, which holds only in a frame whose time equals the one stamped at
    // creation.
    case Activate: return _owner._creationTime == now;
    // The state alone would match for as long as it lasts; the flag limits this to when an update
    // of the animation is forced.
    case EntityStateChangedTo: return _owner._forceAnimationUpdate && static_cast<int>(_owner._state) == number;

    // The value is the chance: 0.25 holds for numbers up to and including 0.25. Each test takes a
    // number of its own.
    case Random: return _frame.NextRandom() <= value;
    case Input: return _owner._id >= _frame.MaxEntityCount && IsPressed(number);
    case Has_Drone: return value > 0;
    case ExtraShild_Hit: return _owner._extraShieldState == ExtraShieldState::Hit;
    case ExtraShild_NoneOrCharge:
        // The claim comes last, so that only an owner whose shield is in a fitting state uses up
        // the one claim of the frame.
        return (_owner._extraShieldState == ExtraShieldState::NoShield ||
                _owner._extraShieldState == ExtraShieldState::Charging) &&
               _frame.ClaimExtraShield();
    }
    // A type without a case counts as not met and so fails the whole list.
    return false;
}

float ConditionCheck::CooldownEnd() const {
    // The cooldown runs from the end of the last use, not from its start.
    return _slot.LastUntriggerTime + SharedActionJobLogic::GetActionCooldown(_slot, _action, _stats);
}

float ConditionCheck::Duration() const {
    return SharedActionJobLogic::GetActionDuration(_action, _stats);
}

bool ConditionCheck::IsPressed(int button) const {
    // The button counts through the rows of all robots: with 10 buttons each, button 3 of robot 2
    // is 23. Anything outside the array reads as released.
    return button >= 0 && button < std::ssize(_frame.PlayerInputs) && _frame.PlayerInputs[static_cast<size_t>(button)];
}

bool ConditionCheck::IsBossVisible() const {
    // The records are ordered horde, players, bosses: with 1000 entities and 4 players, the bosses
    // begin at 1004.
    const auto bosses =
        _frame.Entities.subspan(static_cast<size_t>(_frame.MaxEntityCount + Constants::MaximumPlayerCount));
    return std::ranges::any_of(bosses, &EntityInstanceData::_isVisible);
}

float ConditionCheck::GetNumberOfEnemiesInRange(int buckets) const {
    const IVec2 cell(ToInt(_owner._position.x / _frame.Scale), ToInt(_owner._position.z / _frame.Scale));
    // Cut to the grid, because an x beyond the edge would otherwise read a bucket of the
    // neighbouring row.
    const GridRect area =
        GridRect::Around(cell, static_cast<float>(buckets)).Within({0, _frame.Width, 0, _frame.Height});
    const auto isEnemy = [this](int index) {
        // A place without an entity holds a negative index, which must not reach the array.
        if (index < 0)
            return false;
        const EntityInstanceData& other = _frame.Entities[static_cast<size_t>(index)];
        // The owner stands in the area too, but its own team rules it out. The health test leaves
        // out those who have died but are still listed among the living.
        return other._team != _owner._team && other._normalizedHealth > 0;
    };

    ptrdiff_t count = 0;
    for (int y = area.MinY; y < area.MaxY; ++y)
        for (int x = area.MinX; x < area.MaxX; ++x)
            count += std::ranges::count_if(_frame.Buckets[static_cast<size_t>(x + _frame.Width * y)]._entityInBucket,
                                           isEnemy);
    return static_cast<float>(count);
}

} // namespace halvorn
