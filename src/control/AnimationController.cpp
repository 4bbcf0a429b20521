/*
 * Turns a robot's movement, aim, shots, reloads, hits and special actions into animator
 * parameters, triggers and layer weights. UpdateComponent carries the continuous values over in a
 * level, while event handlers subscribed in Start answer reloads, hits and the animator's inverse
 * kinematics. The movement, reload speed and hit values pass through WriteFloat, whose caches
 * mirror the animator and skip needless writes. The smoothed _aimPower is shared: it weighs the
 * aim layers and also the hand goals, and death clears it.
 */
#include "control/AnimationController.h"

#include "actions/ActionManager.h"
#include "characters/ModularCharacterController.h"
#include "control/AbstractInputController.h"
#include "control/CombatController.h"
#include "control/MovementController.h"
#include "core/loading/LoadingManager.h"
#include "engine/animation/Animator.h"
#include "engine/assets/Fields.h"
#include "engine/base/Clock.h"
#include "engine/math/Random.h"
#include "engine/scene/World.h"
#include "particles/ParticleManager.h"
#include "players/AbstractPlayerController.h"

namespace halvorn {
namespace {

// These are indices into the animator's layers, so they have to change along with the layer order
// there.
constexpr PerSide<int> AimLayer{1, 2};
constexpr PerSide<int> ShootLayer{3, 4};
constexpr int HitFeedbackLayer = 5;

/// Long enough for every transition to end.
constexpr float SettlingSeconds = 10;
// Ends the loop in SnapAnimator even if some layer keeps starting new transitions.
constexpr int MostSnapSteps = 100;
/// A damped parameter this close to 0 has come to rest there.
constexpr float SettledParameter = 0.001f;

} // namespace

void AnimationController::Settings::Describe(Fields& fields) {
    FIELD(MovementMultiplier);
    FIELD(HorizontalRotationMultiplier);
    FIELD(LayerLerp).Positive();
    FIELD(DamageFeedbackStrength).Min(0);
    FIELD(HeadHeight);
    FIELD(ReloadAnimationSpeed).Positive();
    FIELD(MaxReloadAnimationSpeed).Positive();
    FIELD(HorizontalMovementDampingTime).Min(0);
    FIELD(ForwardMovementDampingTime).Min(0);
    FIELD(MovementSpeedDampingTime).Min(0);
    FIELD(HorizontalRotationDampingTime).Min(0);
    FIELD(LeftHandIKRotationOffset);
    FIELD(RightHandIKRotationOffset);
}

// The component takes part in neither update stage, so UpdateComponent has to be called with the
// frame's time.
AnimationController::AnimationController(const Settings& settings)
    : RobotComponent(UpdateStage::Never, LateStage::Never), _settings(settings) {}

// The animator is looked up on first use, so the setters also work before Start. The robot needs
// one among its children, as the result is dereferenced.
Animator& AnimationController::GetAnimator() const {
    if (!_animator)
        _animator = Owner().GetComponentInChildren<Animator>();
    return *_animator;
}

void AnimationController::Start() {
    // Both managers report hits to the same handler, and either may be absent. The combat
    // controller below is required.
    if (ParticleManager* particles = ParticleManager::Instance())
        particles->OnPlayerHit.Subscribe(this, &AnimationController::HandleOnPlayerHit);
    if (ActionManager* actions = ActionManager::Instance())
        actions->OnPlayerHit.Subscribe(this, &AnimationController::HandleOnPlayerHit);
    CombatController& combat = *Robot().CombatController();
    combat.OnReloadStarted.Subscribe(this, &AnimationController::HandleOnReloadStarted);
    combat.OnReloadCanceled.Subscribe(this, &AnimationController::HandleOnReloadStopped);
    combat.OnReloadEnded.Subscribe(this, &AnimationController::HandleOnReloadStopped);
    GetAnimator().OnInverseKinematics.Subscribe(this, &AnimationController::HandleOnInverseKinematics);
}

void AnimationController::UpdateComponent(float deltaTime) {
    if (!LoadingManager::InGameScene())
        return;
    const MovementController& movement = *Robot().MovementController();
    SetHorizontalMovementParameter(movement.AnimatorMovement().x * _settings.MovementMultiplier);
    SetForwardMovementParameter(movement.AnimatorMovement().z * _settings.MovementMultiplier);
    // The logarithm flattens high speeds: with a modifier of 1, speed 9 gives 1 and speed 99 gives
    // 2. Adding 1 keeps the result at 0 when the robot stands or when a vehicle has set the
    // modifier to 0.
    SetMovementSpeedParameter(std::log10(movement.CurrentSpeedAbsolute() * _movementSpeedModifier + 1));
    SetHorizontalRotationParameter(movement.YawAngle() * _settings.HorizontalRotationMultiplier);
    SetIsCrouchingParameter(movement.IsCrouching());

    const AbstractInputController& input = *Robot().InputController();
    // Closes a share of the gap in each call: with a LayerLerp of 10 and a step of 0.02 seconds, a
    // hand told to rise to 1 goes from 0 to 0.2, then to 0.36.
    _aimPower.Left = Lerp(_aimPower.Left, input.AimPowerLeft(), _settings.LayerLerp * deltaTime);
    _aimPower.Right = Lerp(_aimPower.Right, input.AimPowerRight(), _settings.LayerLerp * deltaTime);
    // This has to come before the weights below. On death it clears _aimPower, so they are written
    // as 0; after them, the order would rest on its own layer writes alone.
    if (Robot().IsDead())
        SetIsDeadParameter(true);
    if (Robot().ModularCharacterController()->HasWeaponLeft())
        GetAnimator().SetLayerWeight(AimLayer.Left, _aimPower.Left);
    if (Robot().ModularCharacterController()->HasWeaponRight())
        GetAnimator().SetLayerWeight(AimLayer.Right, _aimPower.Right);
}

// The cache takes the damped value read back from the animator, not the target. With a target of 1
// and 0.4 read back, the next call still sees a difference and writes again, until the two meet.
// NaN is dropped, since it would stay in the damping. A parameter written past this method would
// leave its cache stale.
void AnimationController::WriteFloat(std::string_view name, float value, float dampingTime, float& cache) {
    if (value == cache || std::isnan(value))
        return;
    Animator& animator = GetAnimator();
    animator.SetFloat(name, value, dampingTime, Clock::Delta());
    cache = animator.GetFloat(name);
    // Damping towards 0 gets ever closer without landing on it, so the cache is rounded to end the
    // writes.
    if (std::abs(cache) < SettledParameter)
        cache = 0;
}

// An explicit damping time of 0 is kept, not replaced by the setting; SnapAnimator uses this to
// write at once.
void AnimationController::SetHorizontalMovementParameter(float value, std::optional<float> dampingTime) {
    WriteFloat("HorizontalMovement", value, dampingTime.value_or(_settings.HorizontalMovementDampingTime),
               _horizontalMovement);
}

void AnimationController::SetForwardMovementParameter(float value, std::optional<float> dampingTime) {
    WriteFloat("ForwardMovement", value, dampingTime.value_or(_settings.ForwardMovementDampingTime), _forwardMovement);
}

void AnimationController::SetMovementSpeedParameter(float value, std::optional<float> dampingTime) {
    WriteFloat("MovementSpeed", value, dampingTime.value_or(_settings.MovementSpeedDampingTime), _movementSpeed);
}

void AnimationController::SetHorizontalRotationParameter(float value, std::optional<float> dampingTime) {
    WriteFloat("HorizontalRotation", value, dampingTime.value_or(_settings.HorizontalRotationDampingTime),
               _horizontalRotation);
}

void AnimationController::SetIsCrouchingParameter(bool value) {
    if (std::exchange(_isCrouching, value) != value)
        GetAnimator().SetBool("IsCrouching", value);
}

void AnimationController::SetReloadSpeedParameter(float value) {
    WriteFloat("ReloadSpeed", value, 0, _reloadSpeed);
}

void AnimationController::SetHitParameters(float hitAngle, float hitHeight, float hitIntensity) {
    WriteFloat("HitAngle", hitAngle, 0, _hitAngle);
    WriteFloat("HitHeight", hitHeight, 0, _hitHeight);
    WriteFloat("HitIntensity", hitIntensity, 0, _hitIntensity);
}

// Acts on a change alone, so UpdateComponent can repeat the call for a dead robot. Going back to
// false restores the hit layer, but leaves the aim layers at 0 until they are next written.
void AnimationController::SetIsDeadParameter(bool value) {
    if (std::exchange(_isDead, value) == value)
        return;
    GetAnimator().SetBool("IsDead", value);
    GetAnimator().SetLayerWeight(HitFeedbackLayer, value ? 0 : 1);
    // A dead robot is no longer updated, and would lie there with its guns raised.
    _aimPower = {};
    for (const Side arm : BothSides)
        GetAnimator().SetLayerWeight(AimLayer[arm], 0);
}

void AnimationController::ShootLeft(float recoilPower) {
    GetAnimator().SetTrigger("ShootLeft");
    // The recoil power serves as the layer's weight, so a weaker shot shows less of the same
    // animation. The weight stays until the next shot from this arm.
    GetAnimator().SetLayerWeight(ShootLayer.Left, recoilPower);
}

void AnimationController::ShootRight(float recoilPower) {
    GetAnimator().SetTrigger("ShootRight");
    GetAnimator().SetLayerWeight(ShootLayer.Right, recoilPower);
}

void AnimationController::HandleOnReloadStarted() {
    const CombatController& combat = *Robot().CombatController();
    if (combat.IsSupressReloadAnimation())
        return;
    // A trigger stays set until a transition uses it up. A cancel left from the last reload would
    // break off the new one.
    GetAnimator().ResetTrigger("CancelReload");
    GetAnimator().SetTrigger("StartReload");
    // If the product is 3 and the maximum 2, the animation runs at 2.
    SetReloadSpeedParameter(
        std::min(_settings.MaxReloadAnimationSpeed, _settings.ReloadAnimationSpeed * combat.ReloadSpeed()));
}

void AnimationController::HandleOnReloadStopped() {
    if (!Robot().CombatController()->IsSupressReloadAnimation())
        GetAnimator().SetTrigger("CancelReload");
}

// Hits on other robots arrive here too, so the entity is compared first.
void AnimationController::HandleOnPlayerHit(int entityId, float normalizedDamage, Vec3 hitPoint, Vec3 hitNormal) {
    if (normalizedDamage <= 0 || entityId != Robot().EntityIndex())
        return;
    // The angle becomes a share of a full turn from 0 up to 1: 90 degrees gives 0.25, and -90
    // gives -0.25, which is wrapped to 0.75 below.
    const float turn = SignedAngle(Owner().Forward(), WithY(hitNormal, 0), Axis::Up) / 360;
    const bool isHigh = hitPoint.y >= Owner().Position().y + _settings.HeadHeight;
    GetAnimator().SetTrigger("GetHit");
    SetHitParameters(turn < 0 ? turn + 1 : turn, isHigh ? 1 : 0, _settings.DamageFeedbackStrength * normalizedDamage);
}

// Parameters are set before the start trigger, so that the transition finds them in place. The
// stop trigger is cleared first, as one left over could end the new action.
void AnimationController::PlayActionAnimation(PlayerActionAnimationType type, Vec3 direction) {
    if (type == PlayerActionAnimationType::None)
        return;
    Animator& animator = GetAnimator();
    animator.SetFloat("SpecialAnimationType", static_cast<float>(type));
    // 1 means straight ahead, 0 sideways and -1 backwards. A zero or vertical direction has no
    // floor part and leaves the earlier value standing.
    if (const Vec3 onFloor = Normalized(WithY(direction, 0)); onFloor != Vec3{})
        animator.SetFloat("SpecialAnimationDirection", Dot(Owner().Forward(), onFloor));
    if (type == PlayerActionAnimationType::Dance)
        animator.SetFloat("DanceType", Random::Value());
    animator.ResetTrigger("StopSpecialAnimation");
    animator.SetTrigger("StartSpecialAnimation");
}

void AnimationController::StopActionAnimation() {
    GetAnimator().ResetTrigger("StartSpecialAnimation");
    GetAnimator().SetTrigger("StopSpecialAnimation");
}

// Points the hands along the robot's facing, turned by the offset of that hand. The weight is the
// smoothed aim power, so a hand eases in and out of the pose together with its layer.
void AnimationController::HandleOnInverseKinematics() {
    if (!LoadingManager::InGameScene())
        return;
    const auto aimHand = [this](HandGoal hand, Vec3 offset, float weight) {
        GetAnimator().SetHandGoal(hand, LookRotation(Euler(offset) * Owner().Forward()), weight);
    };
    if (_useHandIK.Right)
        aimHand(HandGoal::Right, _settings.RightHandIKRotationOffset, _aimPower.Right);
    if (_useHandIK.Left)
        aimHand(HandGoal::Left, _settings.LeftHandIKRotationOffset, _aimPower.Left);
}

// Sets the layers without touching _aimPower, so the next UpdateComponent in a level replaces the
// weight of an arm that has a weapon. The long step lets running transitions finish.
void AnimationController::ForceAimPosition(bool isAiming) {
    for (const Side arm : BothSides)
        GetAnimator().SetLayerWeight(AimLayer[arm], isAiming ? 1 : 0);
    GetAnimator().Step(SettlingSeconds);
}

// Brings the robot to a settled idle pose at once. Values and triggers are cleared first, so that
// no old shot or hit fires during the steps.
void AnimationController::SnapAnimator() {
    Animator& animator = GetAnimator();
    SetHorizontalMovementParameter(0, 0);
    SetForwardMovementParameter(0, 0);
    SetMovementSpeedParameter(0, 0);
    SetHorizontalRotationParameter(0, 0);
    SetIsCrouchingParameter(false);
    SetIsDeadParameter(false);
    for (const char* trigger : {"GetHit", "ShootLeft", "ShootRight", "StartSpecialAnimation"})
        animator.ResetTrigger(trigger);

    // The pose is saved before stepping and put back at the end, as the animation may move the
    // robot.
    const Vec3 position = Owner().LocalPosition();
    const Quat rotation = Owner().LocalRotation();
    // A step of no time lets the animator take in the new parameters, so that the loop can see the
    // transitions they start.
    animator.Step(0);
    for (int steps = 0; steps < MostSnapSteps && IsInTransition(); ++steps)
        animator.Step(World::FixedStep);
    // Restarting comes after the transitions, so that it applies to the states they led to; the
    // step below then poses the robot from their beginning.
    for (int layer = 0; layer < animator.LayerCount(); ++layer)
        animator.RestartState(layer);
    animator.Step(World::FixedStep);
    Owner().SetLocalPose(position, rotation);
}

bool AnimationController::IsInTransition() const {
    for (int layer = 0; layer < GetAnimator().LayerCount(); ++layer) {
        if (GetAnimator().IsInTransition(layer))
            return true;
    }
    return false;
}

} // namespace halvorn
