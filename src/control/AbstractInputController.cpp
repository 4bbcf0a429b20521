/*
 * Holds the aim and button state that a robot's other components read, and the helpers that
 * derived controllers fill it with. Stick input becomes a floor direction through the camera's
 * yaw, and an idle aim drifts back to the walking direction.
 */
#include "control/AbstractInputController.h"

#include "control/CameraController.h"
#include "core/shell/UpdateManager.h"
#include "engine/assets/Fields.h"
#include "engine/scene/SceneObject.h"

namespace halvorn {

void AbstractInputController::Settings::Describe(Fields& fields) {
    FIELD(WeaponAimOffset);
    FIELD(AimRange).Positive();
    FIELD(ResetAimDelay).Min(0);
    FIELD(ResetAimLerp).Positive();
}

AbstractInputController::AbstractInputController(const Settings& settings)
    : RobotComponent(UpdateStage::Normal, LateStage::Early), _aimSettings(settings),
      _weaponAimOffset(settings.WeaponAimOffset) {}

void AbstractInputController::SetAimToRotation(Vec3 direction) {
    _aimToRotation = direction;
    _wasAimInput = true;
}

// The range check drops types without a button before they can index past the array.
void AbstractInputController::SetButton(EquipmentType type, bool isPressed) {
    if (ToIndex(type) >= 0 && ToIndex(type) < EquipmentButtonCount)
        _equipmentButtonInputs[ToIndex(type)] = isPressed;
}

void AbstractInputController::TriggerArm(EquipmentType arm) {
    _aimTargetPointGroundAction = _aimTargetPointGround;
    // A look input shorter than NoLength means that the player chose no point.
    _hasAimPositionForActions = Length(_lookInput) >= NoLength;
    SetButton(arm, true);
}

void AbstractInputController::SetDefaultLookDirection() {
    const bool isMoving = Length(_movementDirection) >= NoLength;
    _playerToCursor = isMoving ? StickToWorld(_movementDirection) * _aimSettings.AimRange : Vec3{};
}

// With the last aim at 10 seconds, a delay of 2 and a turn of 1, the share is 0.5 at 12.5. Before
// 12 it is negative, so Lerp is relied on to clamp it.
Vec3 AbstractInputController::DriftingAim() const {
    const float idleTime = UpdateManager::Time() - _aimSettings.ResetAimDelay - _lastAimTime;
    return Lerp(Owner().Forward(), _playerToCursor, idleTime / _aimSettings.ResetAimLerp);
}

// Without a camera, the stick is read along the world's axes.
Vec3 AbstractInputController::StickToWorld(Vec2 stick) {
    const CameraController* rig = CameraController::Instance();
    return rig ? AngleAxis(Yaw(rig->Owner().Forward()), Axis::Up) * FromXZ(stick) : FromXZ(stick);
}

} // namespace halvorn
