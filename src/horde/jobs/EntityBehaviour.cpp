/*
 * Decides for one entity of the horde what it does in this frame. An update settles spawning and
 * death first, then picks a target, thinks, moves, turns and regenerates. Thinking leads from
 * wandering through an alerted wait to the fight, where the entity approaches, attacks in volleys,
 * and pauses or changes its position. The state, the alerted time and the attack counter live in
 * the entity's record and carry this over from frame to frame, whereas target, sight and mobility
 * are worked out anew.
 */
#include "horde/jobs/EntityBehaviour.h"

#include "horde/jobs/EntityMovement.h"

namespace halvorn {
namespace {

using enum EntityState;
using enum EntitySpawnAttackState;

/// The height above a target's feet that must be in sight.
constexpr float TargetHeight = 1.3f;
/// After this share of its alerted wait an entity wakes its neighbours.
constexpr float CallOutShare = 0.75f;
/// Seconds that are added to the wait for the first attack of a kind that fires from afar.
constexpr float FirstShotDelay = 0.8f;
/// A summon at rest sets off after its player beyond the first distance, and follows it up to the second.
constexpr float LeashLength = 5;
constexpr float HeelDistance = 3;
/// An entity that has just set off does not stop to turn for this many frames, or it would flicker between the two.
constexpr int SetOffFrames = 3;
constexpr float ArrivalDistance = 0.5f;
constexpr int WanderRangeInBuckets = 10;
/// A target this near lies in no useful direction.
constexpr float FacingDeadZoneSquared = 0.01f;

} // namespace

// Mobility is what the freeze leaves over: 1 moves at full speed, 0 not at all.
EntityBehaviour::EntityBehaviour(const HordeFrame& frame, EntityInstanceData& entity, IVec2 cell)
    : _frame(frame), _entity(entity), _kind(frame.State.Kinds.DataOf(entity._prototyp)),
      _stats(frame.State.Slots.StatsOf(entity._id)), _cell(cell), _time(frame.Time),
      _mobility(1 - FreezeOf(entity, frame.Time)) {}

void EntityBehaviour::Update() {
    // Kept before anything can change the state, because Approach compares the two to notice that
    // the entity has just set off.
    _entity._previousState = _entity._state;
    _entity._forceAnimationUpdate = false;
    if (_entity._state == Disabled || _entity._state == Dead)
        return;

    AcknowledgeVolley();
    // Spawning comes before the test for death, so an entity can't die or expire here until it has
    // fully appeared.
    if (_entity._state == Spawning) {
        if (_time >= _entity._creationTime + _kind.SpawnDuration)
            _frame.SetNewEntityState(_entity, Approaching);
        return;
    }
    // An expiration time of zero or less means that the entity doesn't expire.
    if (_entity._normalizedHealth <= 0 || (_entity._expirationTime > 0 && _entity._expirationTime <= _time)) {
        _frame.SetNewEntityState(_entity, Dead);
        _frame.State.Kill(_entity, _time, _frame.FrameCount);
        return;
    }

    // A fully frozen entity neither thinks nor turns, and its attack doesn't progress, but it can
    // still be pushed and its health still runs.
    if (_mobility <= 0) {
        EntityMovement::ApplyExternalForces(_frame, _entity, _stats);
    } else if (const std::optional<EntityTarget> target = ChooseTarget(_frame, _entity, _stats)) {
        _target = *target;
        Think();
        // The order matters: thinking sets the velocity, which is then applied, and the rotation
        // is chosen last from the new state, position and target.
        _entity._position += _entity._velocity * _frame.DeltaTime;
        EntityMovement::ApplyExternalForces(_frame, _entity, _stats);
        EntityMovement::Turn(_frame, _entity, WantedRotation(), _kind.RotationSpeed);
    } else {
        WaitForAPlayer();
        return;
    }
    UpdateHealth(_entity, _stats, _time, _frame.DeltaTime);
}

/// The visible pass has fired the volley that the last update marked as due.
void EntityBehaviour::AcknowledgeVolley() {
    if (_entity._spawnAttackState == SpawnAttackThisFrame)
        _entity._spawnAttackState =
            _entity._isAttacking > _kind.AttackBurstAmount + 1 ? DoneAttackSpawning : WaitForSpawnAttack;
}

// An enemy goes idle. Others have their alerted time renewed in each update, so their wait starts
// only when there is a target again.
void EntityBehaviour::WaitForAPlayer() {
    _entity._targetId = EntityInstanceData::NoTarget;
    if (_entity._team == Team::Enemy) {
        _frame.SetNewEntityState(_entity, Idle);
    } else {
        Stop(Alerted);
        _entity._alertedTime = _time;
    }
}

void EntityBehaviour::Think() {
    _entity._targetId = _target.Id;
    // The test is the dearest part of thinking, and nothing asks for it without a target or during an attack.
    const bool isMidAttack = _entity._isAttacking > 0 && _entity._state == Attacking;
    _hasFreeSight = (_target.HasTarget || _target.FollowsPlayer) && !isMidAttack && CanSeeTarget();
    // Comes after the sight test, which therefore looks at where the target is and not at where it
    // will be.
    AimAhead();

    if (_entity._team == Team::Player || _entity._alertedTime > 0)
        Fight();
    else if (_target.HasTarget && _hasFreeSight)
        SetAlerted();
    else
        Wander();
}

// Looks from the point where bullets leave, turned and scaled with the entity, so that sight and
// shots start at the same place.
bool EntityBehaviour::CanSeeTarget() const {
    const Vec3 muzzle = _entity._position + _entity._rotation * (_kind.BulletSpawnOffset * _entity._scale);
    return _frame.Sight.IsFreeSight(muzzle, _target.Position + Axis::Up * TargetHeight);
}

void EntityBehaviour::AimAhead() {
    if (!_target.HasTarget || !_kind.UsePrediction ||
        (_entity._state != Attacking && _entity._state != WaitForNextAttack))
        return;
    const float duration =
        GetDurationToHit(_target.Position - _entity._position, _target.Velocity, _kind.EntityProjectileSpeed);
    // A negative or infinite duration means that the projectile can't reach the target, whose
    // position is then left alone.
    if (duration >= 0 && std::isfinite(duration)) {
        const Vec3 lead = _target.Velocity * duration;
        _target.Position += lead * std::min(Length(lead), _frame.State.Settings.MaxPrediction);
    }
}

void EntityBehaviour::SetAlerted() {
    _entity._alertedTime = _time;
    if (_entity._state == Wandering)
        _entity._velocity = Vec3(0);
    _frame.SetNewEntityState(_entity, Alerted);
    // Dates the last attack so that the usual pause ends later. Alerted at 10, with a wait of 2
    // and an attack duration of 1, it is set to 11.8; Decide adds the duration again, so the first
    // attack comes after 12.8 plus the pause.
    if (_kind.AttackBerforeInRange)
        _entity._attackTime = _time + _kind.AlertedDuration - _kind.AttackDuration + FirstShotDelay;
}

/// Only its creator sets an enemy wandering; one that has come to rest stays so until it is alerted.
void EntityBehaviour::Wander() {
    const auto drawOffset = [this] {
        const auto drawStep = [this] {
            return ToInt(_frame.Dice.GetRandomFloat() * 2 * WanderRangeInBuckets) - WanderRangeInBuckets;
        };
        // Drawn in its own statement, since C++ doesn't fix the order in which arguments are
        // evaluated and the two draws could swap. A draw of 0.75 gives a step of 5.
        const int x = drawStep();
        return IVec2(x, drawStep());
    };
    // A new goal is drawn only once the walk has ended. If none is found, the entity comes to
    // rest.
    if (_entity._state == Wandering && (!HasWalkEnded() || PickGoal(drawOffset)))
        WalkTo(_entity._wanderingPosition, _kind.WanderingSpeed, Wandering);
    else
        Stop(Idle);
}

// The order sets the priority: a running attack is finished before anything else, and a change of
// position goes ahead of the alerted wait. Decide is reached only when none of these is under way.
void EntityBehaviour::Fight() {
    if (_entity._isAttacking > 0 && _time > _entity._attackTime + _kind.AttackDuration)
        EndAttack();
    else if (_entity._isAttacking > 0)
        ContinueAttack();
    else if (_entity._state == MoveForNextAttack)
        ChangePosition();
    else if (_time < _entity._alertedTime + _kind.AlertedDuration)
        StandAlerted();
    else
        Decide();
}

// The seconds between the end of one attack and the start of the next. At 30 rounds per minute and
// an attack duration of 0.5 it is 60 / 30 - 0.5 = 1.5. A rate of zero gives an infinite pause, so
// the entity doesn't attack, and a long attack can make it negative.
float EntityBehaviour::AttackPause() const {
    const WeaponConfigurationData* weapon = _frame.State.Weapons.Find(_entity._mainWeaponIndex);
    const float rate = (_stats.RoundsPerMinute + ModBaseValue(weapon ? weapon->RoundsPerMinuteBase : 0)).Value();
    return rate > 0 ? 60 / rate - _kind.AttackDuration : Infinity;
}

// An attack begun at 10 with a delay of 0.5 and an interval of 0.2 has its volleys due at 10.5,
// 10.7 and 10.9. At most one is marked per update, as the next has to wait for AcknowledgeVolley.
void EntityBehaviour::ContinueAttack() {
    const int volleysFired = _entity._isAttacking - 1;
    const float nextVolleyTime =
        _entity._attackTime + _kind.AttackSpawnDelay + _kind.AttackBurstInterval * static_cast<float>(volleysFired);
    if (_entity._spawnAttackState == WaitForSpawnAttack && volleysFired <= _kind.AttackBurstAmount &&
        _time >= nextVolleyTime) {
        _entity._spawnAttackState = SpawnAttackThisFrame;
        ++_entity._isAttacking;
    }
    // Passing on the present state lets the entity walk without breaking off its attack.
    if (_kind.AttackWhileMoving && _target.DistanceSquared > _kind.AttackRangeSquared)
        WalkTo(_target.Position, _kind.Speed, _entity._state);
}

void EntityBehaviour::EndAttack() {
    _entity._isAttacking = 0;
    // Without a pause the state stays as it is, and the next update may attack again straight
    // away.
    if (AttackPause() <= 0)
        return;

    const auto drawOffset = [this] {
        const auto flipCoin = [this] { return _frame.Dice.GetRandomFloat() < 0.5f; };
        IVec2 offset(0);
        offset.x = _kind.MoveAfterAttackBuckets.GetRandomValueInRange(_frame.Dice.GetRandomFloat());
        offset.y = _kind.MoveAfterAttackBuckets.GetRandomValueInRange(_frame.Dice.GetRandomFloat());
        // An offset of zero would choose the cell the entity already stands in.
        if (offset == IVec2(0))
            offset = flipCoin() ? IVec2(1, 0) : IVec2(0, 1);
        offset.x *= flipCoin() ? -1 : 1;
        offset.y *= flipCoin() ? -1 : 1;
        return offset;
    };
    // A minimum of 0 turns the change of position off. If no goal can be found, the entity waits
    // where it is.
    const bool movesOn = _kind.MoveAfterAttackBuckets.min != 0 && PickGoal(drawOffset);
    _frame.SetNewEntityState(_entity, movesOn ? MoveForNextAttack : WaitForNextAttack);
}

// Losing the target or the sight of it breaks the walk off. Reaching the goal leads to Idle, from
// which the next update decides afresh.
void EntityBehaviour::ChangePosition() {
    if (_kind.AlertAfterMoveAttack)
        SetAlerted();
    else if (!_target.HasTarget || !_hasFreeSight)
        _frame.SetNewEntityState(_entity, Approaching);
    else if (HasWalkEnded())
        Stop(Idle);
    else
        WalkTo(_entity._wanderingPosition, _kind.Speed, MoveForNextAttack);
}

void EntityBehaviour::StandAlerted() {
    _entity._velocity = Vec3(0);
    // With a wait of 2 seconds from 10, the call goes out in each update from 11.5 until the wait
    // ends at 12.
    if (_time >= _entity._alertedTime + CallOutShare * _kind.AlertedDuration)
        _frame.Alerts.Add({_cell, _entity._position});
}

void EntityBehaviour::Decide() {
    const auto isInView = [this] {
        return IsInViewAngle(_entity, _target.Position, _frame.State.Settings.EntityViewAngle);
    };
    const auto canAttack = [this] {
        return _target.HasTarget && _entity._canAttack &&
               _time > AttackPause() + _entity._attackTime + _kind.AttackDuration;
    };
    const bool isTooFar = IsTooFar();
    // Kinds that attack before they are in range may also fire from too far away, as long as their
    // cell lies in the shooting window.
    const bool mayFire = !isTooFar || (_kind.AttackBerforeInRange && _frame.State.Windows.Shooting.Contains(_cell));

    // When the entity may not attack yet, it closes in if it lacks sight or range. Otherwise it
    // stops if the target is out of view, because the waiting state makes it turn towards the
    // target.
    if (_hasFreeSight && mayFire && canAttack() && isInView())
        Attack();
    else if (!_hasFreeSight || isTooFar)
        Approach();
    else if (_entity._state != WaitForNextAttack &&
             _frame.FrameCount - _entity._lastApproachAfterWaitForAttackFrame >= SetOffFrames && !isInView())
        Stop(WaitForNextAttack);
}

/// An entity on its way closes in to its attack range; one at rest lets the target go a little further.
bool EntityBehaviour::IsTooFar() const {
    const bool isOnItsWay = _entity._state == Approaching || _entity._state == Wandering;
    const bool isOutOfRange = _target.DistanceSquared > _kind.ToleratedAttackRangesSquared ||
                              (isOnItsWay && _target.DistanceSquared > _kind.AttackRangeSquared);
    const float followDistance = _entity._state == WaitForNextAttack ? LeashLength : HeelDistance;
    return isOutOfRange && (!_target.FollowsPlayer || _target.PlayerDistanceSquared > Square(followDistance));
}

void EntityBehaviour::Approach() {
    WalkTo(_target.Position, _kind.Speed, Approaching);
    // Only setting off changes the animation variant; doing it in each frame of the walk would
    // restart the choice all the time.
    if (_entity._previousState != Approaching)
        NextAnimationVariant();
    if (_entity._state == Approaching && _entity._previousState == WaitForNextAttack)
        _entity._lastApproachAfterWaitForAttackFrame = _frame.FrameCount;
}

void EntityBehaviour::Attack() {
    const bool firesAtOnce = _kind.AttackSpawnDelay <= 0;
    Stop(Attacking);
    NextAnimationVariant();
    _entity._forceAnimationUpdate = true;
    _entity._attackTime = _time;
    // The counter starts at 2 when the first volley is due at once, since that volley is already
    // counted; otherwise ContinueAttack counts it when its delay is over.
    _entity._isAttacking = firesAtOnce ? 2 : 1;
    _entity._spawnAttackState = firesAtOnce ? SpawnAttackThisFrame : WaitForSpawnAttack;
}

// Tries a limited number of drawn cells, so a hemmed-in entity can't hang the update. Cells off
// the grid or unfit for wandering are skipped, and a failure leaves the old goal in place.
template <class DrawOffset>
bool EntityBehaviour::PickGoal(DrawOffset drawOffset) {
    for (int attempt = 0; attempt < RandomBlock::Size; ++attempt) {
        if (const EntityBucket* goal = _frame.State.Grid.Find(_cell + drawOffset()); goal && goal->IsWanderable()) {
            _entity._wanderingPosition = goal->CenterPosition();
            return true;
        }
    }
    return false;
}

/// At its goal, or a step from a wall.
bool EntityBehaviour::HasWalkEnded() const {
    const BucketGrid& grid = _frame.State.Grid;
    const EntityBucket* next = grid.Find(grid.CellAt(_entity._position + _entity._velocity * _frame.DeltaTime));
    return !next || next->IsBlocked() ||
           DistanceSquared(_entity._position, _entity._wanderingPosition) < Square(ArrivalDistance);
}

void EntityBehaviour::WalkTo(Vec3 goal, float baseSpeed, EntityState state) {
    const float speed = _mobility * (_stats.MovementSpeedModifier.Value() + 1) * baseSpeed;
    EntityMovement::Move(_frame, _entity, _cell, goal, speed, state);
}

void EntityBehaviour::Stop(EntityState state) {
    _entity._velocity = Vec3(0);
    _frame.SetNewEntityState(_entity, state);
}

void EntityBehaviour::NextAnimationVariant() {
    _entity._previousAnimationIndex = _entity._randomAnimationIndex;
    _entity._randomAnimationIndex = _frame.RandomAnimationIndex;
}

// The early part of an attack locks the rotation. After that, an aiming entity faces its target, a
// walking one its direction of movement, and one at rest keeps its rotation, because a zero
// velocity has no direction.
Quat EntityBehaviour::WantedRotation() const {
    const EntityState state = _entity._state;
    if (state == Attacking && _time < _entity._attackTime + _kind.DoNotRotateWhileAttackDuration)
        return _entity._rotation;

    const bool aims = state == Attacking || state == WaitForNextAttack ||
                      (state == Approaching && _hasFreeSight && _kind.AttackBerforeInRange);
    const Vec3 toTarget = _target.Position - _entity._position;
    if (aims && LengthSquared(toTarget) > FacingDeadZoneSquared)
        return Facing(toTarget);
    return XZ(_entity._velocity) != Vec2(0) ? Facing(_entity._velocity) : _entity._rotation;
}

} // namespace halvorn
