#pragma once

#include "control/RobotComponent.h"
#include "engine/math/Rotation.h"

namespace halvorn {

class Fields;
class PathAgent;

/// Moves and turns one robot on the floor.
///
/// A player goes where the input says, pushed off walls and enemies, and kept in view when there are several. A boss
/// walks with its path agent, or charges, or is knocked back. Every robot faces its aim at once, slows while frozen or
/// aiming, and dips when hit. Speeds are world units a second.
class MovementController : public RobotComponent {
public:
    struct Settings {
        /// How fast a charging boss turns, in radians a second.
        float RotationSpeed = 10;
        /// How fast the slow-down follows the raising of the hands, per second.
        float AimSwitchLerp = 10;
        /// Before stats.
        float BaseSpeed = 1;
        /// How far inside the view's edges one of several players has to stay.
        float MarginSide = 1;
        float MarginTop = 1;
        float MarginBottom = 1;
        float WallPushPower = 1;
        /// An enemy pushes fully within the first, and not at all beyond the second.
        float MinDistanceSquared = 1;
        float MaxDistanceSquared = 1.3f;
        float EnemyPushForce = 1;
        float YawAngleMultiplier = -1;

        void Describe(Fields& fields);
    };

    explicit MovementController(const Settings& settings);

    /// With `noStrafing` the robot only drives along its facing.
    void Initialize(AbstractPlayerController& playerController, bool noStrafing);

    /// Asks for a direction in the world, at most 1 long. It holds until the next call.
    void DirectMovement(Vec3 movementVector, float scale) { _movementInput = movementVector * scale; }
    /// Places the robot without that counting as movement.
    void Teleport(Vec3 position);
    /// The target, kept inside the camera's view. A robot beyond the top or bottom may stay, but not go further.
    Vec3 BoundToView(Vec3 targetPosition, Vec3 currentPosition) const;
    /// Puts the robot on the nearest cell where it may stand, looking from `radius` buckets outwards.
    void ReturnToSafePosition(int radius);

    bool NoStrafing() const { return _noStrafing; }
    /// Whether movement is asked for in this frame, and was in the last.
    bool IsMoving() const { return _isMoving; }
    bool WasMoving() const { return _wasMoving; }
    /// The velocity applied in this frame, knock-back included.
    Vec3 CurrentMovement() const { return _currentMovement; }
    /// The velocity that was measured, in the world and in the robot's own space.
    Vec3 PreviousMovement() const { return _previousMovement; }
    Vec3 AnimatorMovement() const { return _animatorMovement; }
    /// Measured; negative when going backwards.
    float CurrentSpeed() const { return _currentSpeed; }
    float CurrentSpeedAbsolute() const { return std::abs(_currentSpeed); }
    /// This frame's turn in degrees, times the multiplier.
    float YawAngle() const { return _yawAngle; }

    bool IsPushedByEnemies() const { return _isPushedByEnemies; }
    void SetIsPushedByEnemies(bool isPushed) { _isPushedByEnemies = isPushed; }
    bool IsMovementDisabled() const { return _isMovementDisabled; }
    void SetIsMovementDisabled(bool isDisabled) { _isMovementDisabled = isDisabled; }
    /// While set, forced movement follows the facing instead of the input.
    bool IsRotationDisabled() const { return _isRotationDisabled; }
    void SetIsRotationDisabled(bool isDisabled) { _isRotationDisabled = isDisabled; }
    /// While set, a player dashes and a boss charges at its nearest enemy.
    bool IsForceForwardMovement() const { return _isForceForward; }
    void SetIsForceForwardMovement(bool isForced) { _isForceForward = isForced; }
    bool IsCrouching() const { return _isCrouching; }
    void SetIsCrouching(bool isCrouching) { _isCrouching = isCrouching; }

    /// The share of its speed at which a boss walks; its movement task sets it.
    void SetAgentSpeedFactor(float factor) { _agentSpeedFactor = factor; }

protected:
    void Update() override;

private:
    void Face(float freeze);
    void UpdatePlayerMovement();
    /// The velocity that the player asks for. It leaves `_speed` at what the locks and the aim allow.
    Vec3 Steer();
    Vec3 WallPush() const;
    void UpdateBossMovement();
    void Charge();
    void UpdateKnockbackMovement();
    /// Moves a boss as near to the target as the floor allows.
    void PushAgentTo(Vec3 target);
    void Walk();
    float HitDip() const;
    void Measure();

    const Settings& _settings;
    /// Bosses only.
    PathAgent* _pathAgent = nullptr;
    bool _noStrafing = false;
    bool _isPushedByEnemies = true;
    bool _isMovementDisabled = false;
    bool _isRotationDisabled = false;
    bool _isForceForward = false;
    bool _isCrouching = false;
    bool _isMoving = false;
    bool _wasMoving = false;

    float _speed = 0;
    float _aimLerper = 0;
    float _agentSpeedFactor = 1;
    Vec3 _movementInput{};
    Vec3 _externalForce{};
    Vec3 _currentMovement{};
    /// The heading of a charging boss.
    Vec3 _lerpedToTargetDirection = Axis::Forward;

    Vec3 _prevPosition{};
    Quat _prevRotation = NoRotation;
    Vec3 _previousMovement{};
    Vec3 _animatorMovement{};
    float _currentSpeed = 0;
    float _yawAngle = 0;
};

/// The share of its speed that a robot keeps while it aims. `aimLerper` carries the smoothed raising of the hands from
/// frame to frame, and follows it by `switchLerp` of the gap a second.
float UpdateAimSlowDown(const AbstractPlayerController& robot, float switchLerp, float& aimLerper);

} // namespace halvorn
