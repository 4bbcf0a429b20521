/*
 * Carries out one result on one target, or takes it back, by switching on the result's type. Most
 * types are handed to a family of results; the small ones, such as scrap, charges and screen
 * effects, are done here. Families that must remember what they did are members, emptied by Reset
 * at the start of a level and by Forget for a single character. Undo results lead from the apply
 * switch through UndoAll into UndoActionResult. A type without a case ends in an error in the log
 * and has no other effect.
 */
#include "actions/results/ResultEffects.h"

#include "actions/Combatants.h"
#include "actions/results/ControlResults.h"
#include "actions/results/ResultKinds.h"
#include "actions/slots/ActionRoster.h"
#include "actions/slots/ActionSlots.h"
#include "control/CameraController.h"
#include "core/render/RenderSettingsManager.h"
#include "engine/base/Log.h"
#include "players/PlayerManager.h"

namespace halvorn {
namespace {

using namespace Combatants;
using enum ActionResultType;

/// The times of a last hit that keep a health bar in view, and that let it go.
constexpr float ShowsHealthBar = 0;
constexpr float HidesHealthBar = -1;

// Field is deduced from both the member and the value, so the value needs the member's exact type:
// 0.0f compiles for a float where 0 would not. Targets without a record, such as the aim position,
// are passed over.
template <class Field>
void SetOnTarget(const ResultApplication& use, Field EntityInstanceData::*field, Field value) {
    if (HasRecord(use.Target))
        Record(use.Target).*field = value;
}

// Applying and undoing both get their number here, so equal inputs cancel out. An amount of 2 with
// an upgrade of 1.5 enters PowerUp as 3.
int ChargesOf(const ResultApplication& use) {
    return ToInt(use.PowerUp(use.Upgrade * static_cast<float>(use.Result->Amount())));
}

// The sign picks the call, and the manager is given a positive amount to use: -25 becomes
// UseScrap(25).
void ChangeScrap(int amount) {
    if (amount < 0)
        PlayerManager::Instance()->UseScrap(-amount);
    else
        PlayerManager::Instance()->AddScrap(amount);
}

// The shake starts from the target's position, so a target without a record shakes nothing.
void ShakeScreen(const ResultApplication& use) {
    if (CameraController* camera = CameraController::Instance(); camera && HasRecord(use.Target))
        camera->Shake(use.Result->Power(), use.Result->Duration(), Record(use.Target)._position);
}

void TintScreen(const ActionResultConfiguration& tint) {
    if (RenderSettingsManager* lighting = RenderSettingsManager::Instance())
        lighting->AddOverrideColor(tint.Color(), tint.Power(), tint.Color(), tint.Power(), tint.Priority(),
                                   tint.LerpInDuration(), tint.StayDuration(), tint.LerpOutDuration());
}

} // namespace

// The ledgers are sized by what they are indexed with: records for stats and particles, action
// slots for sounds and player indices for spawns.
void ResultEffects::Reset() {
    _stats.Reset(EndOfBosses());
    _particles.Reset(EndOfBosses());
    _sounds.Reset(_slots.Count());
    _spawns.Reset(PlayerIndexOf(EndOfBosses()));
}

void ResultEffects::Forget(int entityIndex) {
    _stats.Forget(entityIndex);
    _particles.Forget(entityIndex);
    _spawns.Forget(entityIndex);
    // Sounds are kept by action and not by character, so the character's whole block of slots has
    // to be walked.
    for (const ActionData& slot : _slots.BlockOf(entityIndex))
        _sounds.Stop(slot.Id);
}

// Each case returns, so the error at the end is reached only by a type that has no case. A new
// type needs a case here and, if it can be undone, one in UndoActionResult and an entry in
// ResultKinds::CanBeUndone.
void ResultEffects::ApplyActionResultOnTarget(const ResultApplication& use) {
    const ActionResultConfiguration& result = *use.Result;
    switch (result.Type()) {
    case Modify_HealthRelative:
    // A value of -10 with an upgrade of 1.5 changes health by -15; UndoActionResult passes the
    // same product with its sign turned.
    case Modify_HealthAbsolute: return _vitals.ChangeHealth(use, use.Upgrade * result.Value());
    case Modify_ShieldRelative:
    case Modify_ShieldAbsolute: return _vitals.ChangeShield(use, use.Upgrade * result.Value());
    case Modify_ShieldRestore: return VitalResults::RestoreShield(use);
    case Modify_ShieldShutdown: return VitalResults::ShutDownShield(use);
    case Modify_HealthAbsorb: return _vitals.AbsorbHealth(use);
    case Modify_Freeze: return VitalResults::Freeze(use);
    case Modify_Poison: return VitalResults::Poison(use);
    case Modify_Stats: return _stats.Apply(use);
    case DealDamage_Physical:
    case DealDamage_Energy:
    case DealDamage_Frost:
    case DealDamage_Chemical: return VitalResults::DealDamage(use);
    // Writes the health directly, bypassing the damage and health change calls above.
    case Kill: return SetOnTarget(use, &EntityInstanceData::_normalizedHealth, 0.0f);
    case ShowHealthbar: return SetOnTarget(use, &EntityInstanceData::_lastHitTime, ShowsHealthBar);
    case ExtraShield_Charge:
        return SetOnTarget(use, &EntityInstanceData::_extraShieldState, ExtraShieldState::Charging);
    case ExtraShield_Activate:
        return SetOnTarget(use, &EntityInstanceData::_extraShieldState, ExtraShieldState::Active);

    case Audio_PlaySoundAndForget: return SoundResults::PlayAndForget(use);
    case Audio_PlaySound: return _sounds.Play(use);
    // These share one entry because they differ only after the origin is known; CreateAt tells
    // them apart.
    case Particle_Single:
    case Particle_SingleRandom:
    case Particle_SingleParented:
    case Particle_Emission:
    case Particle_Shoot: return _particles.CreateAtOrigins(use);
    case Particle_Throw: return ParticleResults::Throw(use);
    case Particle_FloorImpact: return ParticleResults::HitFloor(use);
    case DamageAreaMarker_Circle: return ParticleResults::MarkDamageArea(use);
    case Screen_Shake: return ShakeScreen(use);
    case Screen_Tint: return TintScreen(result);

    case KnockBack: return ControlResults::KnockBack(use);
    case Movement_AllowMoveThroughEnemies:
    case Movement_Block:
    case Movement_BlockRotation:
    case Movement_ForceForward: return ControlResults::SetMovementLock(use, true);
    case Attack_Block: return ControlResults::SetAttackBlocked(use, true);
    case Attack_BlockDefenses: return ControlResults::SetDefensesBlocked(use, true);
    case PlayerOrBoss_SetAlpha: return ControlResults::SetAlpha(use);
    // Needs a valid slot, so a use without one is logged and plays nothing.
    case PlayerOrBoss_PlayAnimation:
        if (RequireSlot(use))
            ControlResults::PlayAnimation(use);
        return;

    case Spawn_RandomSummon: return _spawns.Summon(use);
    case Spawn_RandomSummonHorde: return SpawnResults::SummonHorde(use);
    case Spawn_SummonInFront: return SpawnResults::SummonInFront(use);
    case Spawn_ReviveAsEnemy: return SpawnResults::ReviveAsEnemy(use);
    case Spawn_Wave: return SpawnResults::SpawnWave(use);
    // Scrap and experience go to the player manager whoever the target is, and the upgrade does
    // not raise them.
    case Currency_Scrap: return ChangeScrap(result.Amount());
    case Currency_Experience: return PlayerManager::Instance()->AddExperience(result.Amount());

    case Modify_Charges:
        if (ActionData* slot = RequireSlot(use))
            slot->Charges += ChargesOf(use);
        return;
    case Action_DeleteSelf:
        if (RequireSlot(use))
            _roster.Delete(use.ActionIndex);
        return;
    case Action_Spawn: return SpawnAction(use);
    case Undo_TriggerResult:
    // The undo result names a type, and the list it is looked up in is that of the same action:
    // its tick results or its trigger results.
    case Undo_TickResult:
        if (use.Action)
            UndoAll(use, result.Type() == Undo_TickResult ? use.Action->TickResults() : use.Action->TriggerResults());
        return;
    }
    Log::Error("Action result of type {} is not supported yet!", ResultKinds::NameOf(result.Type()));
}

// Covers the types that ResultKinds::CanBeUndone accepts. The rest, such as a knock back or a
// kill, reach the default and are only logged.
void ResultEffects::UndoActionResult(const ResultApplication& use) {
    const ActionResultConfiguration& result = *use.Result;
    switch (result.Type()) {
    case Modify_HealthRelative:
    case Modify_HealthAbsolute: return _vitals.ChangeHealth(use, -use.Upgrade * result.Value());
    case Modify_ShieldRelative:
    case Modify_ShieldAbsolute: return _vitals.ChangeShield(use, -use.Upgrade * result.Value());
    case Modify_Charges:
        // A missing slot is passed over quietly here, while applying charges to one logs an error.
        if (_slots.Has(use.ActionIndex))
            _slots[use.ActionIndex].Charges -= ChargesOf(use);
        return;
    case Modify_Stats: return _stats.Undo(use);
    // Stops by the action's index alone, without regard to the target.
    case Audio_PlaySound: return _sounds.Stop(use.ActionIndex);
    case Particle_SingleParented: return _particles.Detach(use);
    case Movement_AllowMoveThroughEnemies:
    case Movement_Block:
    case Movement_BlockRotation:
    case Movement_ForceForward: return ControlResults::SetMovementLock(use, false);
    case Attack_Block: return ControlResults::SetAttackBlocked(use, false);
    case Attack_BlockDefenses: return ControlResults::SetDefensesBlocked(use, false);
    case ShowHealthbar: return SetOnTarget(use, &EntityInstanceData::_lastHitTime, HidesHealthBar);
    default: Log::Error("Undoing action result of type {} is not supported yet!", ResultKinds::NameOf(result.Type()));
    }
}

ActionData* ResultEffects::RequireSlot(const ResultApplication& use) {
    if (_slots.Has(use.ActionIndex))
        return &_slots[use.ActionIndex];
    Log::Error("Action id out of range: {}", use.ActionIndex);
    return nullptr;
}

// The slot is only checked, not changed: the new action goes to the target and takes over whether
// this one is upgraded.
void ResultEffects::SpawnAction(const ResultApplication& use) {
    ActionConfiguration* action = use.Result->Action();
    if (!RequireSlot(use) || !HasRecord(use.Target) || !action)
        return;
    // Removal has to come before the new action is given, or it would take the new one away as
    // well.
    if (use.Result->DeleteExisting())
        _roster.Remove(*action, use.Target);
    _roster.Give(*action, use.Target, use.IsUpgraded);
}

// With Modify_Stats as the named type, a list of two stat results and a sound has the two undone
// and the sound left alone.
void ResultEffects::UndoAll(const ResultApplication& use, const ActionResults& results) {
    for (const auto& entry : results) {
        if (!entry.Config || entry.Config->Type() != use.Result->UndoTargetType())
            continue;
        // A copy, because the caller's use still names the undo result, whose type is compared
        // again for the next entry.
        ResultApplication undone = use;
        undone.Result = entry.Config;
        UndoActionResult(undone);
    }
}

} // namespace halvorn
