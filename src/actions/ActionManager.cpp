/*
 * Turns the public calls of a level's action system into work for the parts in ActionParts, and
 * fixes the order in which those parts run. The early pass applies what the previous frame's jobs
 * found, the update starts new jobs, and FinishJobs completes them. The parts share one set of
 * slots, so removals that must not disturb the jobs wait in a queue that a routine works off at
 * the end of the frame. Slots exist from PreInitialize on; Initialize then readies the other parts
 * for the level.
 */
#include "actions/ActionManager.h"

#include "actions/Combatants.h"
#include "actions/DifficultyEffects.h"
#include "actions/SharedActionJobLogic.h"
#include "actions/aim/ResultOrigins.h"
#include "actions/jobs/ActionScheduler.h"
#include "actions/jobs/ActionSignals.h"
#include "actions/results/ResultEffects.h"
#include "actions/results/ResultRunner.h"
#include "actions/slots/ActionRegistry.h"
#include "actions/slots/ActionRoster.h"
#include "actions/slots/ActionSlots.h"
#include "actions/slots/ActionTimers.h"
#include "actions/slots/ConditionTable.h"
#include "core/loading/LoadingManager.h"
#include "core/settings/SettingsManager.h"
#include "core/shell/UpdateManager.h"
#include "engine/base/Clock.h"
#include "engine/base/Profiler.h"
#include "engine/routines/Routine.h"
#include "players/AbstractPlayerController.h"
#include "players/PlayerManager.h"

namespace halvorn {

using namespace Combatants;

/// The collaborators that do the manager's work, each after those it needs. Only the roster is needed before it is
/// made: results give and take actions, and taking one runs its results.
struct ActionParts {
    /// A robot whose actions end with this frame.
    struct Removal {
        // Decides what CarryOut does: a fallen player's slots become Disabled, a fallen boss's
        // become Empty, and a robot that is gone also loses what the effects remember of it.
        enum class Cause { PlayerFell, BossFell, RobotGone };

        int EntityIndex = NoCharacter;
        Cause Why = Cause::RobotGone;
    };

    ActionParts(const ActionSettings& settings, const VitalResults::HitEvent& onPlayerHit)
        : Scheduler(settings, Registry, Conditions, Slots, Findings), Vitals(onPlayerHit, Signals),
          Difficulty(settings, Effects) {}

    ActionRegistry Registry;
    ConditionTable Conditions;
    ActionSlots Slots;
    ActionFindings Findings;
    ActionSignals Signals;
    ActionScheduler Scheduler;
    VitalResults Vitals;
    ResultEffects Effects{Slots, Roster, Vitals};
    ResultRunner Runner{Registry, Slots, Effects};
    ActionRoster Roster{Registry, Conditions, Slots, Runner};
    DifficultyEffects Difficulty;

    std::vector<Removal> Removals;
    // Set by Initialize. Until then Forget does nothing, as the effects and difficulty have not
    // been reset for the level.
    bool IsInitialized = false;
};

namespace {

using Cause = ActionParts::Removal::Cause;

// A budget over the whole table and not a limit for one slot: 500 slots reserve room for 1000
// conditions.
constexpr size_t ConditionsPerSlot = 2;
/// A speed this far above that of the build is no rounding error.
constexpr float SpeedTolerance = 0.0001f;

/// The speed in a fresh stat block. Unlike the build's own sum, it counts upgrades and the start character.
float FreshSpeedOf(const AbstractPlayerData& build) {
    // The cast gives null for a boss, which is then computed as a non-player with the default
    // start character.
    const auto* player = dynamic_cast<const PlayerData*>(&build);
    const StartCharacterType character = player ? player->StartCharacterType : StartCharacterType::Pimsel;
    return EntityValueData::CreateEntityValueData(build.Equipment(), build.Items(), player != nullptr, character)
        .MovementSpeedModifier;
}

/// A robot with no running action has no reason to be faster than its build.
void FixMovementSpeeds(const ActionSlots& slots) {
    for (int index = EntityIndexOf(0); index < EndOfBosses(); ++index) {
        const AbstractPlayerController* robot = RobotOf(index);
        // A running action may be what makes the robot fast, so its speed is left alone until
        // nothing runs.
        if (!robot || !slots.IsNoActionRunning(index))
            continue;
        const float speed = Stats(index).MovementSpeedModifier;
        const AbstractPlayerData& build = robot->AbstractPlayerData();
        // The cheap test comes first: a fresh stat block is built only for a robot that is already
        // above its build's own sum.
        if (speed <= build.MovementSpeed() + SpeedTolerance)
            continue;
        // With a build speed of 1.2, a fresh speed of 1.3 and a current speed of 1.5, the allowed
        // speed is 1.3 and the correction below is −0.2. At 1.25 the robot would pass, although it
        // is above the build's sum.
        const float allowed = std::max(build.MovementSpeed(), FreshSpeedOf(build));
        if (speed <= allowed + SpeedTolerance)
            continue;
        Log::Error("{0}. Fixing movement speed from {1} to {2}!", PlayerIndexOf(index), speed, allowed);
        Horde().ModifyEntityValueData(index, EntityValueDataType::General_MovementSpeedModifier,
                                      FloatValue(allowed - speed), 1);
    }
}

void Forget(ActionParts& parts, int entityIndex) {
    if (!parts.IsInitialized || !HasRecord(entityIndex))
        return;
    parts.Effects.Forget(entityIndex);
    if (!IsRobot(entityIndex))
        parts.Difficulty.Forget(entityIndex);
}

// Takes its entry by value, so the entry stays valid even if the results that run here queue
// another removal and the vector grows.
void CarryOut(ActionParts& parts, ActionParts::Removal removal) {
    if (removal.Why != Cause::RobotGone) {
        const bool isBoss = removal.Why == Cause::BossFell;
        parts.Roster.Suspend(removal.EntityIndex, isBoss ? ActionState::Empty : ActionState::Disabled);
    } else if (EntityManager::Instance() && !LoadingManager::IsLoading()) {
        parts.Roster.RemoveAll(removal.EntityIndex);
        Forget(parts, removal.EntityIndex);
    }
}

/// The two queues are worked off where no job runs: before anything else in a frame, and at its end.
Routine WorkOffQueues(ActionParts* parts) {
    for (;;) {
        co_await Until(FramePoint::PostLateUpdate);
        // Index and size are read afresh in each round, so an entry that is queued while another
        // is carried out is still handled before the queue is cleared.
        for (size_t i = 0; i < parts->Removals.size(); ++i) {
            // Caught for each entry, so that one failing removal neither keeps the others from
            // running nor ends the routine.
            try {
                CarryOut(*parts, parts->Removals[i]);
            } catch (...) {
                Log::CurrentException("Removing a robot's actions");
            }
        }
        parts->Removals.clear();

        // The wait splits the loop over two frames: removals at the end of one, results that have
        // become due at the start of the next.
        co_await Until(FramePoint::EarlyUpdate);
        if (!LoadingManager::IsLoading())
            parts->Runner.ApplyDueResults();
    }
}

/// Nothing for a slot that was never used, or an index that names none.
std::optional<ActionTimers> TimersOf(const ActionManager& manager, int actionIndex) {
    // An index outside the table yields the shared empty slot, whose creator is NoCharacter just
    // like that of a slot never used, so the one test below covers both.
    const ActionData& slot = manager.GetActionData(actionIndex);
    if (!HasRecord(slot.CreatorId))
        return std::nullopt;
    return ActionTimers(slot, manager.GetActionConfigurationData(slot.ConfigIndex), Stats(slot.CreatorId),
                        UpdateManager::Time());
}

} // namespace

// Both stages are Never, so the component's own update is not scheduled; the early pass comes from
// ActionManagerEarlyUpdateCaller. OnPlayerHit is declared before _parts and therefore exists when
// the vitals receive it.
ActionManager::ActionManager(const ActionSettings& settings)
    : Component(UpdateStage::Never, LateStage::Never), _parts(std::make_unique<ActionParts>(settings, OnPlayerHit)) {}

// Defined here because the header only declares ActionParts, and a unique_ptr can delete its
// object only where the type is complete.
ActionManager::~ActionManager() = default;

void ActionManager::Wake() {
    Log::Info("ActionManager woke up.");
}

void ActionManager::Start() {
    DifficultyEffects& difficulty = _parts->Difficulty;
    // PlayerManager and LoadingManager must exist before this component starts, as the
    // subscriptions go through their instances. The handlers refer to parts on the heap, which do
    // not move while the manager lives.
    PlayerManager& players = *PlayerManager::Instance();
    players.OnPlayerActivated.Subscribe(this, [&](int place) { difficulty.HandleOnOtherPlayerActivated(place); });
    players.OnPlayerDeactivated.Subscribe(this, [&](int slot) { difficulty.HandleOnOtherPlayerDeactivated(slot); });
    players.OnScrapChanged.Subscribe(this, [this](int scrap) { _parts->Signals.NoteScrapTotal(scrap); });
    LoadingManager::Instance()->OnGameSceneLoaded.Subscribe(this, [&] { difficulty.HandleOnOnGameSceneLoaded(); });
    SettingsManager::Difficulty().OnValueChanged.Subscribe(
        this, [&](DifficultyType value) { difficulty.HandleOnDifficultyChanged(value); });

    PreInitialize();
    StartRoutine(this, WorkOffQueues(_parts.get()));
}

void ActionManager::OnDestroy() {
    // The jobs are completed first, since they work on the slots and the registry that is released
    // below. The count is logged before the release for the same reason: afterwards there may be
    // nothing to count.
    FinishJobs();
    Log::Info("ActionManager destroyed: {} actions were registered.", _parts->Registry.Count());
    _parts->Registry.ReleaseAll();
    WithdrawInstance();
}

void ActionManager::PreInitialize() {
    // Players and bosses are robots with larger blocks of slots, so they are counted apart from
    // the entities. Four players and two boss slots make 6 robots, and room for 12 removals.
    const int robotCount = Constants::MaximumPlayerCount + Horde().BossSlotCount();
    _parts->Slots.Reserve(Horde().MaximumEntities(), robotCount);
    _parts->Conditions.Reserve(ConditionsPerSlot * static_cast<size_t>(_parts->Slots.Count()));
    // Each robot may fall and be destroyed in one frame.
    _parts->Removals.reserve(2 * static_cast<size_t>(robotCount));
}

void ActionManager::Initialize(float mapScale, int width, int height) {
    // Only now is the number of bosses certain.
    PreInitialize();
    _parts->Scheduler.Initialize(mapScale, width, height);
    _parts->Signals.Reset(EndOfBosses(), PlayerManager::Instance()->Scrap());
    _parts->Effects.Reset();
    _parts->Difficulty.Reset(EndOfBosses());
    // From here on Forget reaches the effects and the difficulty, which have just been reset.
    _parts->IsInitialized = true;

    _parts->Registry.RegisterAllPlayerConfigs();
    _parts->Registry.RegisterRewards();
}

void ActionManager::RegisterActionConfiguration(ActionConfiguration& configuration) {
    _parts->Registry.Register(configuration);
}

void ActionManager::RegisterParticleConfigurations(const ActionConfiguration& configuration) {
    ActionRegistry::RegisterParticleConfigurations(configuration);
}

void ActionManager::EarlyUpdateComponent(float) {
    // Cleared before any result is applied, so that nothing a result adds to these values in this
    // frame is wiped. It happens even when the game is over.
    Horde().ResetPerFrameValues();
    if (!Horde().IsGameOver()) {
        const ProfileScope sample("ActionManager.EarlyUpdate");
        // The order matters: a result can make someone fall, so loops are ended after the results.
        // Health changes feed the signals through the vitals, so publishing last includes what
        // this pass caused.
        _parts->Runner.ApplyResultsFromLastFrame(_parts->Findings);
        _parts->Effects.EndLoopsOfTheFallen();
        _parts->Signals.Publish();
    }
    // A result may have ended the level.
    if (!Horde().IsGameOver()) {
        const ProfileScope sample("ActionManager.MovementFixes");
        // Runs after the results, so an action that ended in this pass has already had its
        // untrigger results applied and no longer counts as running.
        FixMovementSpeeds(_parts->Slots);
    }
}

void ActionManager::UpdateComponent(float) {
    _parts->Scheduler.StartJobs();
}

void ActionManager::FinishJobs() {
    _parts->Scheduler.FinishJobs();
}

void ActionManager::ClearEntityActions(int entityIndex) {
    _parts->Roster.Clear(entityIndex);
    Forget(*_parts, entityIndex);
}

void ActionManager::AddEntityAction(ActionConfiguration& configuration, int entityIndex, bool isUpgraded) {
    _parts->Roster.AddEntityAction(configuration, entityIndex, isUpgraded);
}

int ActionManager::AddPlayerAction(ActionConfiguration& configuration, int entityIndex, EquipmentType equipmentType,
                                   bool isUpgraded) {
    return _parts->Roster.AddPlayerAction(configuration, entityIndex, equipmentType, isUpgraded);
}

void ActionManager::AddImpactAction(ActionConfiguration& configuration, int targetId, int) {
    _parts->Roster.Give(configuration, targetId, false);
}

void ActionManager::RemoveEntityActions(int entityIndex, bool isBoss) {
    // Works on the slots at once and therefore must not be called while the jobs hold them.
    // RemoveEntityActionsEndOfFrame queues the same removal for that case.
    CarryOut(*_parts, {entityIndex, isBoss ? Cause::BossFell : Cause::PlayerFell});
}

void ActionManager::RemoveEntityActionsEndOfFrame(int entityIndex, bool isBoss) {
    _parts->Removals.push_back({entityIndex, isBoss ? Cause::BossFell : Cause::PlayerFell});
}

void ActionManager::ReenableEntityActions(int entityIndex) {
    // A player who is revived in the frame of their fall keeps what runs, and must not be disabled after it.
    const size_t cancelled = std::erase_if(_parts->Removals, [entityIndex](const ActionParts::Removal& removal) {
        // Only a fall is cancelled. A queued removal of a robot that is gone stays in the queue,
        // whatever is revived.
        return removal.EntityIndex == entityIndex && removal.Why == Cause::PlayerFell;
    });
    // A cancelled fall never reached the slots, so there is nothing to reenable. Only when none
    // was queued have the slots really been disabled.
    if (cancelled == 0)
        _parts->Roster.Reenable(entityIndex);
}

void ActionManager::RemoveAllPlayerActions(int playerEntityIndex) {
    // Queued even when no job runs, so the slots keep their actions until the end of the frame.
    _parts->Removals.push_back({playerEntityIndex, Cause::RobotGone});
}

void ActionManager::ApplyGlobalActionResultToNewEntity(int entityId) {
    _parts->Difficulty.ApplyGlobalActionResultToNewEntity(entityId);
}

void ActionManager::ChangeHealth(float value, bool isNormalized, int creatorId, int targetId,
                                 const ActionConfiguration* action, bool isGlobal, Vec3 position,
                                 Vec3 directionToTarget, bool relativeToCurrent) {
    // The aggregate takes relativeToCurrent third, although it is a late parameter here.
    // Neighbouring fields are of the same type, so the compiler would not notice if two were
    // swapped.
    _parts->Vitals.ChangeHealth(
        {value, isNormalized, relativeToCurrent, creatorId, targetId, action, isGlobal, {position, directionToTarget}});
}

void ActionManager::DecreaseCooldown(int entityIndex, float pickupCooldownModifier) {
    for (ActionData& slot : _parts->Slots.BlockOf(entityIndex)) {
        if (slot.IsEmpty())
            continue;
        // A raw cooldown of 10 seconds and a modifier of 0.2 take off 2 seconds.
        const float seconds = RawCooldown(slot, GetActionConfigurationData(slot.ConfigIndex)) * pickupCooldownModifier;
        // Moving the stamp into the past shortens a cooldown that is under way. A stamp of
        // NeverHappened stays what it is, because a few seconds vanish in the rounding of so large
        // a number.
        slot.LastUntriggerTime -= seconds;
        // The next untrigger overwrites the stamp, which would lose the seconds for a running
        // action. They are kept for MarkUntriggered: with 2 seconds, an untrigger at 50 is stamped
        // 48.
        if (slot.State == ActionState::Running)
            slot.AntiCooldown = seconds;
    }
}

const ActionData& ActionManager::GetActionData(int actionIndex) const {
    // Static, so the returned reference stays valid. Its state is Empty and its creator
    // NoCharacter, so callers can treat it like an unused slot.
    static constexpr ActionData NoSlot{.Id = -1};
    return _parts->Slots.Has(actionIndex) ? _parts->Slots[actionIndex] : NoSlot;
}

int ActionManager::GetActionIndex(EquipmentType equipmentType, int playerIndex) const {
    return _parts->Slots.FindByEquipment(equipmentType, EntityIndexOf(playerIndex));
}

int ActionManager::GetPlayerStackSize(int configIndex, int playerIndex) const {
    return _parts->Slots.StackSize(configIndex, EntityIndexOf(playerIndex));
}

int ActionManager::GetEntityStackSize(int configIndex, int entityIndex) const {
    return _parts->Slots.StackSize(configIndex, entityIndex);
}

bool ActionManager::IsActionReady(int actionIndex) const {
    const ActionData& slot = GetActionData(actionIndex);
    // The slot may be fetched before this test because a wrong index gives the empty slot. The
    // second test spares empty slots, since one that was never used has a config index of −1 by
    // design; such a slot gets no timers and is reported as not ready.
    if (!_parts->Slots.Has(actionIndex))
        Log::Error("Action index is out of bounds! actionIndex:{}  _actions.Length:{}", actionIndex,
                   _parts->Slots.Count());
    else if (!slot.IsEmpty() && !_parts->Registry.Has(slot.ConfigIndex))
        Log::Error("Action config index is out of bounds! data.ConfigIndex:{}  _actionConfigurations.Count:{}",
                   slot.ConfigIndex, _parts->Registry.Count());
    else if (const auto timers = TimersOf(*this, actionIndex))
        return timers->IsReady();
    return false;
}

float ActionManager::GetActionDuration(const ActionData& action) const {
    // Without a creator's record there are no stats to apply, so an unused slot lasts 0 seconds.
    if (!HasRecord(action.CreatorId))
        return 0;
    return SharedActionJobLogic::GetActionDuration(GetActionConfigurationData(action.ConfigIndex),
                                                   Stats(action.CreatorId));
}

int ActionManager::GetCurrentActionCooldownAndProcessCaption(int actionIndex) const {
    const auto timers = TimersOf(*this, actionIndex);
    if (!timers)
        return -1;
    // GetActionConfiguration throws for an unregistered index. The return above keeps slots that
    // never held an action away from it.
    return timers->Caption(GetActionConfiguration(GetActionData(actionIndex).ConfigIndex).ShowActionDuration());
}

float ActionManager::GetCurrentActionShaderCooldownAndProcessAlpha(int actionIndex) const {
    const auto timers = TimersOf(*this, actionIndex);
    if (!timers)
        return 1;
    const ActionConfiguration& action = GetActionConfiguration(GetActionData(actionIndex).ConfigIndex);
    return timers->ButtonValue(action.ShowActionDuration(), action.ShowAlwaysActive(), Clock::Delta());
}

int ActionManager::GetConfigIndex(const ActionConfiguration& configuration) const {
    return _parts->Registry.IndexOf(configuration);
}

const ActionConfigurationData& ActionManager::GetActionConfigurationData(int configIndex) const {
    // One shared default for a wrong index, so callers such as TimersOf get a valid reference
    // without testing first.
    static constexpr ActionConfigurationData NoAction;
    const ActionRegistry& registry = _parts->Registry;
    return registry.Has(configIndex) ? registry.Snapshots()[static_cast<size_t>(configIndex)] : NoAction;
}

ActionConfiguration& ActionManager::GetActionConfiguration(int configIndex) const {
    return _parts->Registry.At(configIndex);
}

float ActionManager::GetActionMinimumTargetDistance(int configIndex) const {
    // Tested first because the lookup throws outside the registry; −1 is the answer for an unknown
    // action.
    return _parts->Registry.Has(configIndex) ? GetActionConfiguration(configIndex).MinimumTargetDistance() : -1;
}

Vec3 ActionManager::ClosestEnemyPosition(Team ownerTeam, Vec3 position, float autoAim, AutoAimMode autoAimMode,
                                         bool isTargetingFloor, float minDistanceSqr, bool checkLineOfSight,
                                         int offset) const {
    return TargetSearch::ClosestEnemyPosition(
        ownerTeam, {position, {autoAim, autoAimMode}, isTargetingFloor, minDistanceSqr, checkLineOfSight, offset});
}

Vec3 ActionManager::ClosestEnemyPositionScreenSpace(int playerId, Vec3 position, float autoAim, AutoAimMode autoAimMode,
                                                    bool isTargetingFloor, float minDistanceSqr, bool checkLineOfSight,
                                                    int offset) const {
    return TargetSearch::ClosestEnemyPositionScreenSpace(
        playerId, {position, {autoAim, autoAimMode}, isTargetingFloor, minDistanceSqr, checkLineOfSight, offset});
}

Vec3 ActionManager::GetAimPosition(int entityId, Vec3 position, Team ownerTeam, float autoAim,
                                   AutoAimMode autoAimMode) {
    return TargetSearch::GetAimPosition(entityId, position, ownerTeam, {autoAim, autoAimMode});
}

Vec3 ActionManager::GetSafeGroundPosition(Vec3 position, Vec3 aimOffset) const {
    return TargetSearch::GetSafeGroundPosition(position, aimOffset);
}

Vec3 ActionManager::GetPosition(const EntityInstanceData& entityData, ActionLocalOriginType originType, int creatorId,
                                int actionId, float autoAim, AutoAimMode autoAimMode) {
    // The slot only tells which equipment the action came with; the point itself is worked out
    // from the record and the origin type.
    return ResultOrigins::GetPosition(entityData, originType, creatorId, _parts->Slots.EquipmentOf(actionId),
                                      {autoAim, autoAimMode});
}

void ActionManagerEarlyUpdateCaller::Update() {
    // A skipped frame skips the whole pass, so during a pause the per-frame values also stay as
    // they were.
    if (ActionManager::Instance() && !LoadingManager::IsLoading() && !UpdateManager::IsPaused())
        ActionManager::Instance()->EarlyUpdateComponent(Clock::Delta());
}

} // namespace halvorn
