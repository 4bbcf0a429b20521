#pragma once

#include "control/RobotComponent.h"
#include "control/Side.h"
#include "data/enums/ActionEnums.h"
#include "engine/math/Vector.h"

#include <optional>
#include <string_view>

namespace halvorn {

class Animator;
class Fields;

/// Tells a robot's animator what the robot is doing: walking, aiming, firing, reloading, being hit, acting and dying.
/// It only writes parameters and layer weights, and decides nothing.
class AnimationController : public RobotComponent {
public:
    struct Settings {
        /// From the measured velocity and turn to the parameters.
        float MovementMultiplier = 0.3f;
        float HorizontalRotationMultiplier = 30;
        /// How fast the arms rise and sink, per second.
        float LayerLerp = 5;
        /// The flinch for a hit that takes all the health.
        float DamageFeedbackStrength = 3;
        /// Hits from this height on count as high.
        float HeadHeight = 0.8f;
        float ReloadAnimationSpeed = 1.8f;
        float MaxReloadAnimationSpeed = 2;
        /// Seconds.
        float HorizontalMovementDampingTime = 0.1f;
        float ForwardMovementDampingTime = 0.1f;
        float MovementSpeedDampingTime = 0;
        float HorizontalRotationDampingTime = 0.1f;
        /// Euler degrees added to the aim of each hand.
        Vec3 LeftHandIKRotationOffset{0, 8, 0};
        Vec3 RightHandIKRotationOffset{0, -8, 0};

        void Describe(Fields& fields);
    };

    explicit AnimationController(const Settings& settings);

    /// Called in every frame by the robot's controller.
    void UpdateComponent(float deltaTime);

    void ShootLeft(float recoilPower);
    void ShootRight(float recoilPower);
    /// `direction` is where the action is aimed, and may be zero.
    void PlayActionAnimation(PlayerActionAnimationType type, Vec3 direction = {});
    void StopActionAnimation();
    void SetIsDeadParameter(bool value);

    /// Without a damping time, that of the settings is used.
    void SetHorizontalMovementParameter(float value, std::optional<float> dampingTime = {});
    void SetForwardMovementParameter(float value, std::optional<float> dampingTime = {});
    void SetMovementSpeedParameter(float value, std::optional<float> dampingTime = {});
    void SetHorizontalRotationParameter(float value, std::optional<float> dampingTime = {});
    void SetIsCrouchingParameter(bool value);
    void SetReloadSpeedParameter(float value);
    /// The angle is a share of a full turn to the right; the height is 0 or 1.
    void SetHitParameters(float hitAngle, float hitHeight, float hitIntensity);

    /// Raises or lowers both arms at once, so that the muzzles can be measured.
    void ForceAimPosition(bool isAiming);
    /// Puts the animator at rest, at the beginning of its states.
    void SnapAnimator();
    bool IsInTransition() const;

    /// Scales the walk; vehicles set it to 0.
    float MovementSpeedModifier() const { return _movementSpeedModifier; }
    void SetMovementSpeedModifier(float modifier) { _movementSpeedModifier = modifier; }
    /// Whether a raised hand is turned to point along the aim.
    bool UseHandIKLeft() const { return _useHandIK.Left; }
    void SetUseHandIKLeft(bool isUsed) { _useHandIK.Left = isUsed; }
    bool UseHandIKRight() const { return _useHandIK.Right; }
    void SetUseHandIKRight(bool isUsed) { _useHandIK.Right = isUsed; }

protected:
    void Start() override;

private:
    Animator& GetAnimator() const;
    /// Writes only a value that differs from the one last read back into `cache`.
    void WriteFloat(std::string_view name, float value, float dampingTime, float& cache);
    void HandleOnPlayerHit(int entityId, float normalizedDamage, Vec3 hitPoint, Vec3 hitNormal);
    void HandleOnReloadStarted();
    void HandleOnReloadStopped();
    void HandleOnInverseKinematics();

    const Settings& _settings;
    mutable Animator* _animator = nullptr;
    float _movementSpeedModifier = 1;
    /// The parameters as the animator last gave them back, damped.
    float _horizontalMovement = 0;
    float _horizontalRotation = 0;
    float _forwardMovement = 0;
    float _movementSpeed = 0;
    float _hitAngle = 0;
    float _hitHeight = 0;
    float _hitIntensity = 0;
    float _reloadSpeed = 0;
    bool _isCrouching = false;
    bool _isDead = false;
    /// The weights of the aim layers.
    PerSide<float> _aimPower;
    PerSide<bool> _useHandIK;
};

} // namespace halvorn
