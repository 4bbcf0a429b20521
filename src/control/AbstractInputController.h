#pragma once

#include "control/RobotComponent.h"
#include "control/Side.h"
#include "data/enums/CharacterEnums.h"
#include "engine/math/Vector.h"

#include <array>

namespace halvorn {

class Fields;

/// What a robot has been told to do in this frame: where to aim, how far to raise each hand and which module buttons
/// are pressed. A player's devices or a boss's behaviour tree fill it in; the robot's other components read it.
class AbstractInputController : public RobotComponent {
public:
    /// Every equipment type but the drone has a button.
    static constexpr int EquipmentButtonCount = 8;

    struct Settings {
        /// From the aimed point on the ground up to the weapons.
        Vec3 WeaponAimOffset{0, 1.4f, 0};
        /// How far away a fully pushed stick aims.
        float AimRange = 8;
        /// Seconds after the last aim input before the robot turns to where it walks, and how long the turn takes.
        float ResetAimDelay = 2;
        float ResetAimLerp = 1;

        void Describe(Fields& fields);
    };

    /// The direction that the robot faces; zero keeps its facing.
    Vec3 AimToRotation() const { return _aimToRotation; }
    /// Counts as aim input.
    void SetAimToRotation(Vec3 direction);
    Vec3 AimTargetPointGround() const { return _aimTargetPointGround; }
    /// The aimed point, at the height of the weapons.
    Vec3 AimTargetPointAir() const { return _aimTargetPointGround + _weaponAimOffset; }
    /// The aimed point as it was when an arm action last triggered, and whether the player chose it.
    Vec3 AimTargetPointGroundAction() const { return _aimTargetPointGroundAction; }
    bool HasAimPositionForActions() const { return _hasAimPositionForActions; }
    /// Whether automatic aiming has found something, and where to shoot to hit it.
    bool HasTarget() const { return _hasTarget; }
    Vec3 AutoAimTargetPosition() const { return _autoAimTargetPosition; }
    /// Whether this frame's aim came from a stick or a pointer.
    bool WasAimInput() const { return _wasAimInput; }

    /// How far each hand is raised, 0 to 1.
    float AimPowerLeft() const { return _aimPower.Left; }
    float AimPowerRight() const { return _aimPower.Right; }

    /// By `EquipmentType`. A button is true for one frame a press, however long it is held.
    const std::array<bool, EquipmentButtonCount>& EquipmentButtonInputs() const { return _equipmentButtonInputs; }

    void HandleOnHeadAction() { SetButton(EquipmentType::Head, true); }
    void HandleOnTorsoAction() { SetButton(EquipmentType::Torso, true); }
    void HandleOnLegsAction() { SetButton(EquipmentType::Legs, true); }
    void HandleOnBackpackAction() { SetButton(EquipmentType::Backpack, true); }
    /// These also note the aimed point for the action.
    virtual void HandleOnLeftArmAction() { TriggerArm(EquipmentType::LeftArm); }
    virtual void HandleOnRightArmAction() { TriggerArm(EquipmentType::RightArm); }

protected:
    explicit AbstractInputController(const Settings& settings);

    /// Clears the buttons. It runs before the bosses' trees do, so their presses last into the next frame.
    void LateUpdate() override { _equipmentButtonInputs = {}; }

    /// A type without a button is ignored.
    void SetButton(EquipmentType type, bool isPressed);
    /// Points `_playerToCursor` the way the robot walks.
    void SetDefaultLookDirection();
    /// The robot's facing for a while after the last aim input, then more and more `_playerToCursor`.
    Vec3 DriftingAim() const;
    /// A stick's deflection as a direction on the floor, as the camera shows it.
    static Vec3 StickToWorld(Vec2 stick);

    const Settings& _aimSettings;
    Vec3 _weaponAimOffset{};
    PerSide<float> _aimPower;
    bool _wasAimInput = false;
    bool _hasTarget = false;
    bool _hasAimPositionForActions = false;
    /// A stick's deflection or a pointer's position.
    Vec2 _lookInput{};
    Vec3 _aimToRotation = Axis::Forward;
    Vec3 _aimTargetPointGround{};
    Vec3 _autoAimTargetPosition{};
    /// From the robot to the aimed point on the ground.
    Vec3 _playerToCursor{};
    Vec2 _movementDirection{};
    float _lastAimTime = -1;

private:
    void TriggerArm(EquipmentType arm);

    Vec3 _aimTargetPointGroundAction{};
    std::array<bool, EquipmentButtonCount> _equipmentButtonInputs{};
};

} // namespace halvorn
