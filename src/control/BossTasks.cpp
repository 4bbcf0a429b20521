/*
 * Holds the conditions and actions of a boss's behaviour tree, which reach the robot through a
 * Boss handle filled on waking. DetectTarget hands its pick to the input controller, and the
 * range, sight and movement tasks read the target back from there, so they depend on it having
 * run. Choosing and triggering module actions is passed on to the same controller. Shoot works
 * both triggers by a sine wave, while Movement checks the target, sets the speed and leaves the
 * destination to Steer.
 */
#include "control/BossTasks.h"

#include "control/BossInputController.h"
#include "control/CombatController.h"
#include "control/MovementController.h"
#include "control/WeaponController.h"
#include "core/shell/UpdateManager.h"
#include "data/maps/BossBehaviorConfiguration.h"
#include "data/particles/ParticleConfiguration.h"
#include "engine/assets/Fields.h"
#include "engine/math/Random.h"
#include "engine/navigation/PathAgent.h"
#include "engine/scene/SceneObject.h"
#include "horde/EntityManager.h"
#include "particles/ParticleManager.h"
#include "players/BossController.h"
#include "players/PlayerController.h"
#include "players/PlayerManager.h"

namespace halvorn::BossTasks {
namespace {

/// Added to the squared distance of a hidden player, and of an ally in plain sight.
constexpr float SightPenalty = 100;

/// A boss's strength on the first level, and what the whole run adds.
constexpr float FirstStrength = 0.6f;
constexpr float StrengthGain = 0.4f;

/// World units.
constexpr float ApproachTolerance = 1;
/// Shares of a circling step.
constexpr float CirclingTolerance = 0.2f;
constexpr float CirclingArrival = 0.1f;

EntityManager& Horde() {
    return *EntityManager::Instance();
}

/// A boss keeps one round back.
bool CanAfford(const CombatController& combat, Side hand) {
    return combat.Weapon(hand).AmmunitionCost() < combat.CurrentAmmunition();
}

/// Starts a reload unless one runs or the boss is `supplied`, and tells whether one runs now.
bool ReloadUnless(bool supplied, CombatController& combat) {
    if (!supplied && !combat.IsReloading())
        combat.Reload();
    return combat.IsReloading();
}

} // namespace

void Boss::Find(SceneObject& object) {
    _robot = object.GetComponentInParent<BossController>();
    // Throwing here lets the other methods use the robot without a null check.
    if (!_robot)
        throw std::logic_error(object.Name() + " runs a boss's task but is no boss");
}

BossInputController& Boss::Input() const {
    return *_robot->BossInputController();
}

CombatController& Boss::Combat() const {
    return *_robot->CombatController();
}

Vec3 Boss::Position() const {
    return _robot->Position();
}

bool Boss::HasTarget() const {
    return Input().TargetEntityId() >= 0;
}

Vec3 Boss::TargetPosition() const {
    return Horde().Entities()[Input().TargetEntityId()]._position;
}

bool Boss::IsTargetWithin(float range) const {
    // HasTarget must come first, because TargetPosition would index the records with NoTarget.
    return HasTarget() && Distance(Position(), TargetPosition()) <= range;
}

bool Boss::SeesTarget() const {
    return HasTarget() && Horde().IsFreeSight(Position(), Input().TargetEntityId());
}

bool DetectTarget::Holds() {
    const Vec3 position = _boss.Position();
    int target = BossInputController::NoTarget;
    float bestKey = FloatMax;
    const auto consider = [&](int entity, Vec3 place, bool isPenalisedInSight) {
        const float distance = DistanceSquared(position, place);
        // The penalty only adds, so a candidate already too far away loses without the sight test.
        if (distance >= bestKey)
            return;
        // A hidden player 6 units away scores 36 + 100 = 136 and loses to one in sight at 11
        // units, who scores 121.
        const float key = distance + (Horde().IsFreeSight(position, place) == isPenalisedInSight ? SightPenalty : 0);
        if (key < bestKey) {
            bestKey = key;
            target = entity;
        }
    };

    for (const PlayerData* player : PlayerManager::Instance()->ActivePlayers()) {
        if (const PlayerController* robot = player->CurrentInstance(); robot && !robot->IsDead())
            consider(robot->EntityIndex(), robot->Position(), false);
    }
    for (const int ally : Horde().ActivePlayerTeamEntities()) {
        // An entry of -1 is an empty slot and must be skipped before it is used as an index.
        if (ally != -1 && Horde().Entities()[ally]._normalizedHealth > 0)
            consider(ally, Horde().Entities()[ally]._position, true);
    }
    // NoTarget is passed on too, which clears an old target. The answer is read back because
    // SetAimTarget may turn an id down.
    _boss.Input().SetAimTarget(target);
    return _boss.HasTarget();
}

bool IsActionReady::Holds() {
    return _boss.HasTarget() && _boss.Input().IsActionReady() && !_boss.Combat().BlockShooting();
}

void IsInCurrentActionCombatRange::Describe(Fields& fields) {
    FIELD(_actionFreeOfSightCheck);
}

bool IsInCurrentActionCombatRange::Holds() {
    const float range = _boss.Input().CurrentActionRange();
    const bool needsSight = _actionFreeOfSightCheck && _boss.Input().ActionRequiresFreeSight();
    return _boss.IsTargetWithin(range < 0 ? FloatMax : range) && (!needsSight || _boss.SeesTarget());
}

bool IsInMinimumCombatRange::Holds() {
    return _boss.IsTargetWithin(_boss.Combat().MinimumCombatRange());
}

bool IsInOptimalCombatRange::Holds() {
    return _boss.IsTargetWithin(_boss.Combat().OptimalCombatRange());
}

void IsLowHealth::Describe(Fields& fields) {
    FIELD(_lowHealthNormalized).Range(0, 1);
}

bool IsLowHealth::Holds() {
    return _boss.Robot().EntityInstanceData()._normalizedHealth <= _lowHealthNormalized;
}

bool IsReload::Holds() {
    CombatController& combat = _boss.Combat();
    return ReloadUnless(CanAfford(combat, Side::Left) || CanAfford(combat, Side::Right), combat);
}

bool WasVisibleByPlayer::Holds() {
    return _boss.Robot().WasVisible();
}

TaskStatus BossHighlight::OnUpdate() {
    ParticleManager& particles = *ParticleManager::Instance();
    const ParticleConfiguration& kind = *particles.Settings().BossHighlight;
    particles.CreateParticleWithParentTransform(
        kind.Id(), kind.Type(), Team::NeutralFriendly, _boss.Robot().EntityIndex(), kind.RandomScaleInRange(),
        kind.RandomAlphaInRange(), /*startSpeed=*/0, kind.RandomRotationInRange(), kind.RandomLifeTimeInRange(),
        Owner(), _boss.Robot().TargetId(), /*weaponIndex=*/-1);
    return TaskStatus::Success;
}

void SetCurrentActionUsageType::Describe(Fields& fields) {
    fields("actionUsageType", _actionUsageType).Required();
}

TaskStatus SetCurrentActionUsageType::OnUpdate() {
    _boss.Input().SetActionUsageType(_actionUsageType);
    return TaskStatus::Success;
}

TaskStatus SetNextAction::OnUpdate() {
    _boss.Input().SetNextAction();
    // Success does not mean that an action was chosen: those of the current usage may still be
    // cooling down.
    return TaskStatus::Success;
}

TaskStatus TriggerAction::OnUpdate() {
    _boss.Input().TriggerAction();
    return TaskStatus::Success;
}

void UseAction::Describe(Fields& fields) {
    FIELD(_type).Required();
}

TaskStatus UseAction::OnUpdate() {
    BossInputController& input = _boss.Input();
    // The chosen action and its countdown stay untouched. A type without a case presses nothing
    // and still succeeds.
    switch (_type) {
    case EquipmentType::Head: input.HandleOnHeadAction(); break;
    case EquipmentType::Torso: input.HandleOnTorsoAction(); break;
    case EquipmentType::Legs: input.HandleOnLegsAction(); break;
    case EquipmentType::Backpack: input.HandleOnBackpackAction(); break;
    case EquipmentType::LeftArm: input.HandleOnLeftArmAction(); break;
    case EquipmentType::RightArm: input.HandleOnRightArmAction(); break;
    default: break;
    }
    return TaskStatus::Success;
}

void Shoot::Describe(Fields& fields) {
    FIELD(_interval).Positive();
}

void Shoot::OnWake() {
    Action::OnWake();
    const RunProgress run = RunSource::CurrentProgress();
    // A run without levels counts as progress 0, which avoids dividing by zero. Level 5 of 10
    // gives a strength of 0.6 + 0.4 * 0.5 = 0.8.
    const float progress = run.LevelCount > 0 ? static_cast<float>(run.Level) / static_cast<float>(run.LevelCount) : 0;
    _strength = FirstStrength + StrengthGain * progress;
}

void Shoot::OnStart() {
    _aimEndTime = UpdateManager::Time() + _boss.Input().BehaviorConfiguration()->AimTime().GetRandomValueInRange();
}

TaskStatus Shoot::OnUpdate() {
    CombatController& combat = _boss.Combat();
    const PerSide<bool> armed = combat.ActiveHands();
    const bool isSupplied =
        (armed.Left && CanAfford(combat, Side::Left)) || (armed.Right && CanAfford(combat, Side::Right));
    // ReloadUnless stands first so that it also runs between bursts and during aiming; while a
    // reload runs, both triggers are released.
    HoldTriggers(!ReloadUnless(isSupplied, combat) && IsInBurst());
    return TaskStatus::Running;
}

bool Shoot::IsInBurst() const {
    const float elapsed = UpdateManager::Time() - _aimEndTime;
    // The sine plus 1 swings between 0 and 2, and the boss fires while it is at or below the
    // strength. At 0.6 that is about 37 percent of a cycle, which lasts 2 pi / 5, about 1.26
    // seconds, at the default interval.
    return elapsed >= 0 && _strength >= std::sin(elapsed * _interval) + 1;
}

void Shoot::HoldTriggers(bool isFiring) {
    CombatController& combat = _boss.Combat();
    // Each hand has its own range, so a far target may be fired at with one hand only. Without a
    // target both are released.
    combat.SetIsShootingLeft(isFiring && _boss.IsTargetWithin(combat.LeftCombatRange()));
    combat.SetIsShootingRight(isFiring && _boss.IsTargetWithin(combat.RightCombatRange()));
}

void Movement::Describe(Fields& fields) {
    FIELD(_aimSwitchLerp).Positive();
}

void Movement::OnStart() {
    _lastTargetPosition.reset();
    _hasMoved = false;
}

TaskStatus Movement::OnUpdate() {
    if (!_boss.HasTarget())
        return TaskStatus::Failure;
    _boss.Robot().MovementController()->SetAgentSpeedFactor(
        UpdateAimSlowDown(_boss.Robot(), _aimSwitchLerp, _aimLerper));
    Steer();
    return TaskStatus::Running;
}

bool Movement::HeadFor(Vec3 destination, float tolerance) {
    // The distance is measured from the destination last set, not from the last frame's, so small
    // moves add up: at tolerance 1, steps of 0.4 set a new one on the third.
    if (_lastTargetPosition && Distance(destination, *_lastTargetPosition) < tolerance)
        return false;
    _boss.Robot().PathAgent()->SetDestination(destination);
    _lastTargetPosition = destination;
    _hasMoved = true;
    return true;
}

bool Movement::StopWithin(float distance) {
    // HeadFor sets the flag and the position together and OnStart clears both, so a boss that has
    // moved has a position to read here. Clearing the flag below makes the stop happen once.
    if (!_hasMoved || Distance(_boss.Position(), *_lastTargetPosition) > distance)
        return false;
    _boss.Robot().PathAgent()->Stop();
    _hasMoved = false;
    return true;
}

void MoveToTarget::Steer() {
    if (!HeadFor(_boss.TargetPosition(), ApproachTolerance))
        StopWithin(ApproachTolerance);
}

void MoveInOptimalCombatRange::Describe(Fields& fields) {
    Movement::Describe(fields);
    FIELD(_moveDistance).Positive();
}

void MoveInOptimalCombatRange::OnStart() {
    Movement::OnStart();
    MaybeTurnRound();
}

void MoveInOptimalCombatRange::Steer() {
    if (Horde().IsBlocked(NextStep()))
        _turnLeftOrRight = !_turnLeftOrRight;
    const Vec3 candidate = NextStep();
    // The candidate runs ahead of the walking boss, so with the default step of 3 it is renewed
    // after a shift of 0.6 units. Only when it is not renewed can coming within 0.3 units stop the
    // boss.
    if (!HeadFor(candidate, CirclingTolerance * _moveDistance) && StopWithin(CirclingArrival * _moveDistance)) {
        MaybeTurnRound();
        // Standing still, the boss sets off again only once its target has moved or it has turned round.
        Remember(candidate);
    }
}

void MoveInOptimalCombatRange::MaybeTurnRound() {
    // A draw of 1 flips the side, otherwise it stays. The side also carries over from one run of
    // the task to the next.
    _turnLeftOrRight ^= Random::Range(0, 2) == 1;
}

Vec3 MoveInOptimalCombatRange::NextStep() const {
    // Dropping the height before normalizing keeps the step level and at full length.
    const Vec3 toTarget = Normalized(WithY(_boss.TargetPosition() - _boss.Position(), 0));
    // The step goes at a right angle to the line to the target: from 4 units away, a step of 3
    // ends 5 units away.
    return _boss.Position() + AngleAxis(_turnLeftOrRight ? 90 : -90, Axis::Up) * toTarget * _moveDistance;
}

} // namespace halvorn::BossTasks
