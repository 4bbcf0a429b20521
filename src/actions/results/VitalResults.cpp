/*
 * Turns the results of actions into changes of health, shield, freeze and poison on the records of
 * characters. Health and shield are kept as shares of their maximum, so amounts are worked out in
 * points and divided by the maximum when they are stored. Damage is rolled from the owner's and
 * the target's stats, shown as a number, held back from protected targets, and then taken by the
 * shield before the health. Each such hit also leaves its size in the record, and AbsorbHealth
 * later heals from that. Healing, losses and shield changes take their own path, which tells the
 * listeners of the hit event and the signals.
 */
#include "actions/results/VitalResults.h"

#include "actions/Combatants.h"
#include "actions/aim/ResultOrigins.h"
#include "actions/jobs/ActionSignals.h"
#include "core/settings/SettingsManager.h"
#include "core/shell/UpdateManager.h"
#include "engine/math/Random.h"
#include "particles/ParticleManager.h"
#include "players/PlayerManager.h"

namespace halvorn {
namespace {

using namespace Combatants;
using enum ActionResultType;

/// What an absorbed hit counts as afterwards, so that it cannot be absorbed twice.
constexpr float AbsorbedHitRemainder = 2;

/// Where one kind of damage is found in stat blocks and records.
struct DamageKind {
    // Members are pointed to rather than copied, so that RollDamage can read the attack from one
    // character's stats and the resistance from another's with the same code for every kind.
    ModBaseValue EntityValueData::*Attack;
    ModBaseValue EntityValueData::*Resistance;
    float EntityFrameValues::*LargestTaken;
};

// Any type without a case of its own counts as physical, so a new damage type needs a case here
// before it uses its own stats.
DamageKind KindOf(ActionResultType type) {
    using Values = EntityValueData;
    using Taken = EntityFrameValues;
    switch (type) {
    case DealDamage_Energy:
        return {&Values::DamageEnergy, &Values::EnergyResistance, &Taken::_maximumEnergyDamageTakenThisFrame};
    case DealDamage_Frost:
        return {&Values::DamageFrost, &Values::FrostResistance, &Taken::_maximumFrostDamageTakenThisFrame};
    case DealDamage_Chemical:
        return {&Values::DamageChemical, &Values::ChemicalResistance, &Taken::_maximumChemicalDamageTakenThisFrame};
    default:
        return {&Values::DamagePhysical, &Values::PhysicalResistance, &Taken::_maximumPhysicalDamageTakenThisFrame};
    }
}

/// Not-a-number also gives 0.
float NotBelowZero(float value) {
    // A comparison with not-a-number is false, which leads to the 0.
    return value > 0 ? value : 0;
}

void RaiseTo(float& largest, float value) {
    largest = std::max(largest, value);
}

// Callers divide by the maximum health, so a character whose maximum is 0 is turned away here like
// one without a record.
bool HasHealth(int index) {
    return HasRecord(index) && Stats(index).MaxHealth.Value() > 0;
}

// With a maximum of 200 and a current share of 0.5, a normalized value of 0.1 gives 20 points, or
// 10 when it is relative to what is left. A value that is not normalized is in points already.
float PointsOf(float value, bool isNormalized, bool isRelativeToCurrent, float maximum, float currentShare) {
    if (!isNormalized)
        return value;
    return isRelativeToCurrent ? maximum * currentShare * value : maximum * value;
}

/// The number flies away from the creator.
ResultPose NumberPose(const ResultApplication& use) {
    const EntityInstanceData& target = Record(use.Target);
    // The creator's position may be read only if it has a record. Without one, or when characters
    // affect themselves, there is no direction between the two and the number goes up.
    const bool isByOther = use.Creator != use.Target && HasRecord(use.Creator);
    return {use.OriginOn(target, use.Creator).Position,
            isByOther ? Normalized(target._position - Record(use.Creator)._position) : Axis::Up};
}

void ShowChange(float points, ResultPose pose) {
    ParticleManager::Instance()->AddDamageNumber(std::abs(points), pose.Position, pose.Facing,
                                                 points < 0 ? DamageNumberType::Default : DamageNumberType::Healing);
}

float RollDamage(const ResultApplication& use, const DamageKind& kind, bool isCritical) {
    const EntityValueData& attacker = Stats(use.Owner);
    const ModBaseValue& attack = attacker.*kind.Attack;
    const ModBaseValue& resistance = Stats(use.Target).*kind.Resistance;
    // Bases are added and subtracted before the modifiers scale them, and neither factor can fall
    // below 0. Damage 10 with attack base 5 against resistance base 3 gives 12; modifiers of 0.5
    // and 0.2 make that 12 * 1.3 = 15.6. Without the two limits, two negative factors would
    // multiply to positive damage.
    float damage = NotBelowZero(use.Result->Damage() + attack.Base() - resistance.Base()) *
                   NotBelowZero(1 + attack.Modifier() - resistance.Modifier());
    if (isCritical)
        damage = (attacker.CriticalDamage.Value() + damage) * (1 + attacker.CriticalDamage.Modifier());
    return use.Upgrade * use.PowerUp(damage);
}

void ShowDamage(const ResultApplication& use, float damage, bool isCritical) {
    const ActionLocalOriginType origin = use.Result->LocalOriginType();
    ParticleManager::Instance()->AddDamageNumber(
        damage, ResultOrigins::GetPosition(Record(use.Target), origin, use.Target, use.Equipment, use.Lead),
        ResultOrigins::GetOriginForward(Record(use.Owner), origin, use.Owner),
        isCritical ? DamageNumberType::Critical : DamageNumberType::Default);
}

/// Players may be invulnerable by a setting, and bosses are until their fight begins.
bool IsProtected(const EntityInstanceData& target) {
    if (!IsRobot(target._id))
        return false;
    if (target._team == Team::Player)
        return SettingsManager::IsInvulnerable().Value();
    return target._team == Team::Enemy && !Horde().IsBossAlarmed();
}

// Needs a maximum health above 0, which DealDamage checks through HasHealth. With 20 shield points
// left, a hit of 50 empties the shield and takes 30 from health. Health is not clamped and may end
// below 0.
void TakeDamage(EntityInstanceData& target, const EntityValueData& stats, float damage) {
    const float maximumHealth = stats.MaxHealth.Value();
    const float maximumShield = stats.MaxShield.Value();
    const float shield = target._normalizedShield * maximumShield;
    const float absorbed = std::min(shield, damage);
    const float healthDamage = damage - absorbed;

    // A character without a shield has no maximum to divide by, and its absorbed part is 0.
    if (maximumShield > 0) {
        target._normalizedShield = (shield - absorbed) / maximumShield;
        RaiseTo(target._maximumNormalizedShieldDamageTakenThisFrame, absorbed / maximumShield);
    }
    target._normalizedHealth = (target._normalizedHealth * maximumHealth - healthDamage) / maximumHealth;
    RaiseTo(target._maximumNormalizedHealthDamageTakenThisFrame, healthDamage / maximumHealth);
    // These two hold the latest hit in points, while the maxima above hold the largest share of
    // the frame.
    target._lastHealthDamageTaken = healthDamage;
    target._lastShieldDamageTaken = absorbed;
}

} // namespace

void VitalResults::ChangeHealth(const HealthChange& change) {
    if (!HasHealth(change.Target))
        return;
    EntityInstanceData& target = Record(change.Target);
    const float maximum = Stats(change.Target).MaxHealth.Value();
    const float before = target._normalizedHealth;

    // A global change is looked up without its action. The healing stats of creator and target are
    // added for gains alone, so they do not deepen a loss.
    ModBaseValue power = GetActionPowerModifier(change.IsGlobal ? nullptr : change.Action, change.Creator);
    if (change.Value >= 0) {
        if (HasRecord(change.Creator))
            power += Stats(change.Creator).ActionHealingGiven;
        power += Stats(change.Target).ActionHealingGain;
    }
    const float wanted =
        PointsOf(change.Value, change.IsNormalized, change.IsRelativeToCurrent, maximum, before) * power;
    // A heal is cut to the room that is left: at 0.9 of 200, a wanted 50 becomes 20, and 20 is
    // what the number shows. A loss is not cut here; the clamp below stops it at 0.
    const float points = std::min(wanted, (1 - before) * maximum);
    target._normalizedHealth = Clamp01(before + points / maximum);

    const float gain = target._normalizedHealth - before;
    // Damage can leave health below 0, and the clamp then lifts it to 0 even when no points were
    // given. The test of the points keeps that from being noted as healing.
    if (gain > 0 && points > 0)
        _signals.NoteHealing(change.Target, gain);
    if (gain < 0 && !change.IsGlobal && IsRobot(change.Target))
        RaiseHit(change.Target, -gain);
    if (change.Value > 0 && IsPlayer(change.Target))
        PlayerManager::SaveData().HealCount += change.Value;
    if (!change.IsGlobal && points != 0)
        ShowChange(points, change.Number);
}

void VitalResults::ChangeHealth(const ResultApplication& use, float value) {
    // NumberPose reads the target's record while the argument is built, before the other overload
    // makes its own check.
    if (!HasRecord(use.Target))
        return;
    ChangeHealth({.Value = value,
                  .IsNormalized = use.Result->Type() == Modify_HealthRelative,
                  .IsRelativeToCurrent = use.Result->RelativeToCurrent(),
                  .Creator = use.Creator,
                  .Target = use.Target,
                  .Action = use.Action,
                  .IsGlobal = use.IsGlobal(),
                  .Number = NumberPose(use)});
}

void VitalResults::ChangeShield(const ResultApplication& use, float value) const {
    if (!HasRecord(use.Target))
        return;
    EntityInstanceData& target = Record(use.Target);
    const float maximum = Stats(use.Target).MaxShield.Value();
    const float points = use.PowerUp(PointsOf(value, use.Result->Type() == Modify_ShieldRelative,
                                              use.Result->RelativeToCurrent(), maximum, target._normalizedShield));
    // Sign would have no direction for 0 points, and there is nothing to show or raise.
    if (points == 0)
        return;

    // Without a shield any change is a whole one.
    const float share = maximum != 0 ? points / maximum : Sign(points);
    target._normalizedShield = Clamp01(target._normalizedShield + share);
    if (use.IsGlobal())
        return;
    if (share < 0)
        RaiseHit(use.Target, -share);
    ShowChange(points, NumberPose(use));
}

void VitalResults::AbsorbHealth(const ResultApplication& use) {
    if (!HasRecord(use.Target))
        return;
    // A reference into the record: the heal has to read the hit before the line below overwrites
    // it. With a value of 0.5 and an upgrade of 1, a hit of 40 passes on 20; a second absorb
    // before the next hit starts from the remainder and passes on 1.
    float& lastHit = Record(use.Target)._lastHealthDamageTaken;
    ChangeHealth(use, use.Upgrade * use.Result->Value() * lastHit);
    lastHit = AbsorbedHitRemainder;
}

void VitalResults::RestoreShield(const ResultApplication& use) {
    if (HasRecord(use.Creator))
        Record(use.Creator)._normalizedShield = 1;
}

void VitalResults::ShutDownShield(const ResultApplication& use) {
    if (!HasRecord(use.Creator))
        return;
    EntityInstanceData& creator = Record(use.Creator);
    // The points are noted before the share is set to 0, as they could not be worked out
    // afterwards.
    creator._lastShieldDamageTaken = creator._normalizedShield * Stats(use.Creator).MaxShield.Value();
    creator._normalizedShield = 0;
}

void VitalResults::DealDamage(const ResultApplication& use) {
    if (!HasHealth(use.Target) || !HasRecord(use.Owner))
        return;
    EntityInstanceData& target = Record(use.Target);
    const DamageKind kind = KindOf(use.Result->Type());
    const bool isCritical = Stats(use.Owner).CriticalChance >= Random::Value();
    const float damage = RollDamage(use, kind, isCritical);
    if (isCritical)
        ++target._getCriticalHitCountPerFrame;
    // The number and the count of critical hits come before the protection test, so a protected
    // target shows them too but loses nothing.
    ShowDamage(use, damage, isCritical);
    if (IsProtected(target))
        return;

    TakeDamage(target, Stats(use.Target), damage);
    RaiseTo(target.*kind.LargestTaken, damage);
    if (target._normalizedHealth <= 0)
        target._killerId = use.Owner;
    // Hidden feedback leaves out the hit time and hit count; the damage itself has already been
    // taken.
    if (!use.Result->HideHitFedback()) {
        target._lastHitTime = UpdateManager::Time();
        ++target._getHitCountPerFrame;
    }
}

void VitalResults::Freeze(const ResultApplication& use) {
    // The end time is stored, not the length, and it can only move later. If a freeze lasts until
    // 14, one of 2 seconds that lands at 11 would end at 13 and changes nothing.
    if (HasRecord(use.Target))
        RaiseTo(Record(use.Target)._freezeEndTime,
                UpdateManager::Time() + use.PowerUp(use.Upgrade * use.Result->Value()));
}

void VitalResults::Poison(const ResultApplication& use) {
    if (!HasRecord(use.Target))
        return;
    EntityInstanceData& target = Record(use.Target);
    RaiseTo(target._poisoned, use.PowerUp(use.Upgrade * use.Result->Value()));
    // FloatMax means that no poison tick is planned. A tick that is already planned keeps its
    // time, otherwise repeated poisoning would keep pushing it back.
    if (target._poisoned > 0 && target._nextPoisonTime == FloatMax)
        target._nextPoisonTime = UpdateManager::Time() + Horde().PoisonInterval();
}

// Callers make sure that the target has a record and pass the lost share as a positive number.
void VitalResults::RaiseHit(int target, float share) const {
    const EntityInstanceData& record = Record(target);
    _onPlayerHit.Raise(target, share, record._position, record._rotation * Axis::Forward);
}

} // namespace halvorn
