/*
 * Works out each frame where a robot stands and which way it looks. Update derives the speed and
 * the knock-back from stats and freeze, turns the robot, moves it by the player's or the boss's
 * branch, and lastly measures what movement resulted. The order matters: the branches read the new
 * facing, and they scale `_speed` down as they go, so later steps see the reduced value. Walls,
 * enemy pushes and safe cells come from the EntityManager, a boss's walking from its path agent.
 */
#include "control/MovementController.h"

#include "actions/ActionManager.h"
#include "control/AbstractInputController.h"
#include "control/CameraController.h"
#include "core/Constants.h"
#include "core/shell/UpdateManager.h"
#include "data/stats/EntityValueData.h"
#include "engine/assets/Fields.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/navigation/PathAgent.h"
#include "engine/scene/SceneObject.h"
#include "horde/EntityManager.h"
#include "levels/floor/MapGenerator.h"
#include "players/PlayerController.h"
#include "players/PlayerManager.h"

namespace halvorn {
namespace {

/// The share of its speed that a frozen robot loses.
constexpr float FreezeSlowDown = 0.5f;
/// A boss walks on once its knock-back has faded below this speed.
constexpr float WeakestKnockback = 0.01f;
/// In buckets.
constexpr int WidestSafeSearch = 10;

EntityManager& Horde() {
    return *EntityManager::Instance();
}

/// The first cell on the border of a square of buckets where a player may stand.
std::optional<Vec3> FindSafeCellOnRing(IVec2 centre, int radius) {
    const std::span<const EntityBucket> buckets = Horde().Buckets();
    for (int x = -radius; x <= radius; ++x) {
        // The two outer columns are walked cell by cell, the inner ones only at their two ends.
        // For a radius of 2 that is 5 + 2 + 2 + 2 + 5 = 16 cells, and the inner rings are not
        // looked at again.
        const int stride = std::abs(x) == radius ? 1 : 2 * radius;
        for (int z = -radius; z <= radius; z += stride) {
            const int index = centre.x + x + Horde().Width() * (centre.y + z);
            if (index < 0 || index >= std::ssize(buckets))
                continue;
            const EntityBucket& bucket = buckets[index];
            // During a boss fight only the arena itself will do. Its entrance is refused, since
            // UpdatePlayerMovement would send a player found there straight back here.
            const bool isInFight = bucket._isBossArea && !bucket._isBossAreaEntrance;
            if (bucket.IsWalkable() && (isInFight || !Horde().IsBossAlarmed()))
                return bucket.CenterPosition();
        }
    }
    return std::nullopt;
}

/// Where to go when no safe cell is near.
Vec3 LastResort(const AbstractPlayerController& robot) {
    if (!Horde().IsBossAlarmed()) {
        Log::Error("ReturnToSafePosition Total fail. Reseting to start position");
        return MapGenerator::Instance()->StartPosition();
    }
    // In a boss fight the start position would lie outside the fight, so the robot joins another
    // player who already stands on open arena floor.
    for (const PlayerData* player : PlayerManager::Instance()->ActivePlayers()) {
        const PlayerController* other = player->CurrentInstance();
        if (!other || other == &robot)
            continue;
        const Vec3 position = other->Position();
        if (Horde().IsBossArea(position) && !Horde().IsBossAreaEntrance(position) && !Horde().IsBlocked(position))
            return position;
    }
    Log::Error("ReturnToSafePosition Total fail. Reseting to boss start position");
    return MapGenerator::Instance()->GetBossPosition(0);
}

} // namespace

float UpdateAimSlowDown(const AbstractPlayerController& robot, float switchLerp, float& aimLerper) {
    const AbstractInputController& input = *robot.InputController();
    const float higher = std::max(input.AimPowerLeft(), input.AimPowerRight());
    const float lower = std::min(input.AimPowerLeft(), input.AimPowerRight());
    const float relief = robot.EntityValueData().AimMovementSpeedModifier;
    // With one hand up at 1 and the other at 0, the single modifier applies in full; with both at
    // 1, the dual one does. A relief of 1 turns either modifier into 1, which takes the slow-down
    // away.
    const float factor = higher > lower ? (higher - lower) * Lerp(Constants::AimMovementModifierSingle, 1, relief)
                                        : higher * Lerp(Constants::AimMovementModifierDual, 1, relief);
    // At a `switchLerp` of 10 and a frame of 0.02 s, a fifth of the gap closes. With a factor of
    // 0.6 and the lerper at 0.5, the robot keeps 0.8 of its speed.
    aimLerper = Lerp(aimLerper, higher, switchLerp * Clock::Delta());
    return Lerp(1, Clamp01(factor), aimLerper);
}

void MovementController::Settings::Describe(Fields& fields) {
    FIELD(RotationSpeed).Min(0);
    FIELD(AimSwitchLerp).Positive();
    FIELD(BaseSpeed).Positive();
    FIELD(MarginSide);
    FIELD(MarginTop);
    FIELD(MarginBottom);
    FIELD(WallPushPower).Min(0);
    FIELD(MinDistanceSquared).Min(0);
    FIELD(MaxDistanceSquared).Min(0);
    FIELD(EnemyPushForce).Min(0);
    FIELD(YawAngleMultiplier);
}

// Only a reference to the settings is kept, so they have to outlive the robot.
MovementController::MovementController(const Settings& settings)
    : RobotComponent(UpdateStage::Normal, LateStage::Never), _settings(settings) {}

void MovementController::Initialize(AbstractPlayerController& playerController, bool noStrafing) {
    _noStrafing = noStrafing;
    // Having a path agent is what makes Update treat this robot as a boss.
    _pathAgent = playerController.Owner().GetComponent<PathAgent>();
}

void MovementController::Teleport(Vec3 position) {
    Owner().SetPosition(position);
    // Measure takes the difference to this position. Left behind, a jump of 1 unit in a frame of
    // 0.02 s would read as a speed of 50.
    _prevPosition = position;
}

void MovementController::Update() {
    // Done ahead of the early return, so that both flags keep following the input while the robot
    // stands still.
    _wasMoving = std::exchange(_isMoving, Length(_movementInput) >= NoLength);
    // Back to floor height, or a robot stopped in the middle of a hit would stay sunk.
    if (!IsLevelRunning() || Robot().IsDead())
        return Owner().SetPosition(WithY(Owner().Position(), 0));

    const EntityInstanceData& record = Robot().EntityInstanceData();
    // The freeze is full until its last second and then fades: with 0.4 s left it is 0.4, and the
    // robot keeps 0.8 of its speed.
    const float freeze = Clamp01(record._freezeEndTime - UpdateManager::Time());
    // The modifier is added to 1, so 0.25 gives 1.25 times the base speed. At -1 or below the
    // robot stops rather than running backwards.
    _speed = std::max(0.f, _settings.BaseSpeed * (Robot().EntityValueData().MovementSpeedModifier.Value() + 1));
    _speed *= 1 - FreezeSlowDown * freeze;
    _externalForce = record._externalForce;

    Face(freeze);
    if (_pathAgent)
        UpdateBossMovement();
    else
        UpdatePlayerMovement();
    Measure();
}

void MovementController::Face(float freeze) {
    const Vec3 aim = WithY(Robot().InputController()->AimToRotation(), 0);
    // Without a usable aim the robot keeps its present heading.
    const float yaw = Yaw(Length(aim) < NoLength ? Owner().Forward() : aim);
    Owner().SetRotation(Euler(freeze * Horde().FreezeRotationOffset(), yaw, 0));
}

void MovementController::UpdatePlayerMovement() {
    const float delta = Clock::Delta();
    // The arena's entrance is closed to players once the boss is alarmed, and anyone standing
    // there is moved before the step is worked out.
    if (Horde().IsBossAlarmed() &&
        (Horde().IsBossAreaEntrance(Owner().Position()) || Horde().IsBlocked(Owner().Position())))
        ReturnToSafePosition(1);

    // Read only now, because the rescue above may have teleported the robot.
    const Vec3 position = Owner().Position();
    _currentMovement = Steer() + _externalForce;
    Vec3 target = position + (_currentMovement + WallPush()) * delta;
    if (_isPushedByEnemies) {
        const Vec3 pushes =
            Horde().GetEnemyPushes(target, Team::Player, _settings.MinDistanceSquared, _settings.MaxDistanceSquared);
        // `_speed` has been through Steer by now, so enemies push a slowed robot less, and one
        // whose movement is disabled not at all unless it is dashing.
        target += pushes * _settings.EnemyPushForce * _speed * delta;
    }
    if (PlayerManager::Instance()->ActivePlayers().size() > 1)
        target = BoundToView(target, position);
    // A blocked target drops the whole step, height included; there is no sliding along the
    // obstacle.
    if (!Horde().IsBlocked(target))
        Owner().SetPosition(WithY(target, HitDip()));
}

Vec3 MovementController::Steer() {
    if (_isForceForward) {
        // A dash needs a direction even when no input is given, hence the facing. It skips both
        // the movement lock and the aim slow-down below.
        const bool followsFacing = !_isMoving || _isRotationDisabled || _noStrafing;
        return (followsFacing ? Owner().Forward() : Normalized(_movementInput)) * _speed;
    }
    _speed *= _isMovementDisabled ? 0 : UpdateAimSlowDown(Robot(), _settings.AimSwitchLerp, _aimLerper);
    return (_noStrafing ? Owner().Forward() * _movementInput.z : _movementInput) * _speed;
}

Vec3 MovementController::WallPush() const {
    return Horde().GetWallPushForce(Owner().Position()) * _settings.WallPushPower;
}

Vec3 MovementController::BoundToView(Vec3 targetPosition, Vec3 currentPosition) const {
    const CameraController& rig = *CameraController::Instance();
    const float bottom = rig.BottomCornerOnFloorZ();
    const float top = rig.TopCornerOnFloorZ();
    // The robot's own position widens the limits. If the lowest allowed z is 1 and the robot is at
    // -2, it may stay at -2 but not reach -3.
    const float z = Clamp(targetPosition.z, std::min(currentPosition.z, bottom + _settings.MarginBottom),
                          std::max(currentPosition.z, top - _settings.MarginTop));
    const float depth = InverseLerp(bottom, top, z);
    // The view covers a trapezoid of floor, so the side edges depend on the clamped z. With left
    // corners at -10 and -14, the edge halfway up is at -12.
    const float left = Lerp(rig.BottomLeftCornerOnFloorX(), rig.TopLeftCornerOnFloorX(), depth);
    const float right = Lerp(rig.BottomRightCornerOnFloorX(), rig.TopRightCornerOnFloorX(), depth);
    return {Clamp(targetPosition.x, left + _settings.MarginSide, right - _settings.MarginSide), targetPosition.y, z};
}

void MovementController::ReturnToSafePosition(int radius) {
    const Vec2 cell = XZ(Owner().Position()) / Horde().MapScale();
    std::optional<Vec3> safe;
    // Ring by ring outwards, so a nearer ring wins. The search starts at 1 at the least and
    // therefore never tests the centre cell.
    for (radius = std::max(radius, 1); !safe && radius <= WidestSafeSearch; ++radius)
        safe = FindSafeCellOnRing({ToInt(cell.x), ToInt(cell.y)}, radius);
    Teleport(safe ? *safe : LastResort(Robot()));
}

void MovementController::UpdateBossMovement() {
    const bool isKnockedBack = Length(_externalForce) >= WeakestKnockback;
    // The agent may steer only in the Walk branch; otherwise it would work against the charge or
    // the knock-back.
    _pathAgent->SetCanMove(!_isForceForward && !isKnockedBack && !_isMovementDisabled);
    // Kept equal to the facing until a charge begins, so that the charge sets off straight ahead
    // and turns from there.
    if (!_isForceForward)
        _lerpedToTargetDirection = Owner().Forward();

    if (_isForceForward)
        Charge();
    else if (isKnockedBack)
        UpdateKnockbackMovement();
    else
        Walk();
    Owner().SetPosition(WithY(Owner().Position(), HitDip()));
}

void MovementController::Charge() {
    const Vec3 position = Owner().Position();
    const Vec3 enemy = ActionManager::Instance()->ClosestEnemyPosition(
        Team::Enemy, position, /*autoAim=*/0, AutoAimMode::RelativeToDistance, /*isTargetingFloor=*/true, FloatMax,
        /*checkLineOfSight=*/false, /*offset=*/0);
    const float turn = _settings.RotationSpeed * Clock::Delta();
    // At 10 radians a second and a frame of 0.02 s the heading turns by at most 0.2 radians, so a
    // quick target can slip past. With no distance to the enemy the heading is kept.
    if (const Vec3 toEnemy = WithY(enemy - position, 0); Length(toEnemy) > NoLength)
        _lerpedToTargetDirection = RotateTowards(Normalized(WithY(_lerpedToTargetDirection, 0)), toEnemy, turn);

    _currentMovement = _lerpedToTargetDirection * _speed + _externalForce;
    const Vec3 target = position + (_currentMovement + WallPush()) * Clock::Delta();
    if (Horde().IsBlocked(target))
        PushAgentTo(target);
    else
        Owner().SetPosition(target);
    // The charge has left the planned path, so walking has to plan anew.
    _pathAgent->ClearPath();
}

void MovementController::UpdateKnockbackMovement() {
    PushAgentTo(Owner().Position() + _externalForce * Clock::Delta());
}

void MovementController::PushAgentTo(Vec3 target) {
    // Without a navigation surface the boss stays where it is.
    if (const NavigationSurface* surface = NavigationSurface::Instance())
        _pathAgent->Teleport(surface->Grid.ConstrainStep(Owner().Position(), target));
}

void MovementController::Walk() {
    if (_isMovementDisabled) {
        // The way is planned afresh once the robot may walk again.
        _speed = 0;
        _currentMovement = Vec3(0);
        _pathAgent->SetMaxSpeed(0);
        _pathAgent->ClearPath();
        return;
    }
    _speed *= _agentSpeedFactor;
    // Set before Move, so that this frame's step already goes by the new speed.
    _pathAgent->SetMaxSpeed(_speed);
    _pathAgent->Move(Clock::Delta());
    _currentMovement = Normalized(_pathAgent->DesiredVelocity()) * _speed;
}

float MovementController::HitDip() const {
    const float sinceHit = UpdateManager::Time() - Robot().EntityInstanceData()._lastHitTime;
    // Deepest at the moment of the hit, then rising evenly. With a movement of 0.2 and a duration
    // of 0.1 s, the robot is 0.1 below the floor after 0.05 s.
    return -Horde().HitFeedbackMovement() * InverseLerp(Horde().HitFeedbackDuration(), 0, sinceHit);
}

void MovementController::Measure() {
    // A frame without time would divide by zero, so the last measurements stand.
    if (Clock::Delta() <= 0)
        return;
    const Vec3 forward = Owner().Forward();
    _previousMovement = WithY(Owner().Position() - _prevPosition, 0) / Clock::Delta();
    // Moving 0.1 units against the facing in 0.02 s gives -5.
    _currentSpeed = Length(_previousMovement) * Sign(Dot(_previousMovement, forward));
    _animatorMovement = Inverse(Owner().Rotation()) * _previousMovement;
    _yawAngle = SignedAngle(_prevRotation * Axis::Forward, forward, Axis::Up) * _settings.YawAngleMultiplier;
    // Stored last, since the values above are differences to the previous frame.
    _prevPosition = Owner().Position();
    _prevRotation = Owner().Rotation();
}

} // namespace halvorn
