#pragma once

#include "control/AbstractInputController.h"
#include "control/GroundMarker.h"

#include <memory>
#include <optional>
#include <string>

namespace halvorn {

class InputAction;
class InputActionMap;
class TouchSteering;
class WeaponController;
struct InputContext;

/// Steers a local player's robot: by pad, by mouse and keyboard, for the first player by the touch overlay, and with
/// automatic aim and fire where those are on. It only works in a level.
class PlayerInputController : public AbstractInputController {
public:
    struct Settings : AbstractInputController::Settings {
        /// Shorter stick vectors count as none.
        float Treshold = 0.001f;
        /// The deflection from which a touch stick fires.
        float TouchShotTreshold = 0.1f;
        /// Buckets cut from each side of the visible window when automatic aim looks for a target.
        int AutoLookViewDistanceOffset = 5;
        /// How fast automatic aim turns, in radians a second.
        float AutoAimLerp = 5;

        void Describe(Fields& fields);
    };

    explicit PlayerInputController(const Settings& settings);
    ~PlayerInputController() override;

    /// True on the Autoaim difficulty, unless the legs cannot strafe.
    bool IsAutoaim() const;
    /// Whether the mouse aims at the moment, and its cursor should be seen.
    bool IsAimingWithPointer() const { return _useMouseKeyboardPrimary && !UsesTouch() && !IsAutoaim(); }
    bool IsAutoShooting() const { return _autoShoot; }

    /// Whether the arm's action is aimed with a marker, and its slot or -1. The overlay sets them.
    bool CanShowAimMarkerLeft() const { return _markers.Left.CanShow; }
    void SetCanShowAimMarkerLeft(bool canShow) { _markers.Left.CanShow = canShow; }
    bool CanShowAimMarkerRight() const { return _markers.Right.CanShow; }
    void SetCanShowAimMarkerRight(bool canShow) { _markers.Right.CanShow = canShow; }
    int LeftActionIndex() const { return _markers.Left.ActionIndex; }
    void SetLeftActionIndex(int index) { _markers.Left.ActionIndex = index; }
    int RightActionIndex() const { return _markers.Right.ActionIndex; }
    void SetRightActionIndex(int index) { _markers.Right.ActionIndex = index; }
    bool IsAimMarkerShown(Side arm) const { return _markers[arm].IsShown(); }

    /// These switch the gameplay actions of the player's input component.
    void EnablePlayerInput();
    void DisablePlayerInput();

    void HandleOnLeftArmAction() override;
    void HandleOnRightArmAction() override;

    /// A point through the steady camera's projection, divided by minus its depth.
    static Vec3 ToCameraSpace(Vec3 worldPos);

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    friend class TouchSteering;

    int PlayerIndex() const;
    InputActionMap& Gameplay() const;
    WeaponController& Weapon(Side hand) const;
    /// The overlay replaces the devices of the first player only.
    bool UsesTouch() const;

    void LinkEvents();
    void UnlinkEvents() { _actionLink.reset(); }
    void RelinkTouchUI();

    void HandleOnLook(const InputContext& context);
    void HandleOnFire(Side hand, const InputContext& context);
    void HandleOnModuleButton(EquipmentType module, const InputContext& context);
    void HandleOnArmPressed(Side arm);
    void HandleOnArmReleased(Side arm);
    void TriggerArmAction(Side arm);

    bool CanAct() const;
    void DropInput();
    void ResumeHeldInput();
    void Move(Vec2 rawValue);
    void SetFiring(Side hand, bool isFiring);
    float AimPowerWhileFiring(Side hand) const;
    void UpdateAutoShoot();
    void Aim();
    void LookGamepad(Vec2 lookInput, bool isTouch);
    void LookMouse(Vec2 lookInput, bool lerp);
    void LookAuto();

    const Settings& _settings;
    /// Owns the subscriptions to the input actions.
    std::optional<Object> _actionLink;
    Handle<InputAction> _moveAction;
    Handle<InputAction> _aimAction;
    /// Exists while the overlay is linked.
    std::unique_ptr<TouchSteering> _touch;
    PerSide<GroundMarker> _markers;
    PerSide<bool> _shootPressed;
    bool _autoShoot = false;
    /// Where `_autoShoot` is kept among the preferences.
    std::string _autoShootKey;
    /// Whether the pointer aims, rather than a stick.
    bool _useMouseKeyboardPrimary = false;
    /// Set while events may be missed, so that what is held is read again afterwards.
    bool _hasDroppedInput = true;
};

} // namespace halvorn
