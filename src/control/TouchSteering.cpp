/*
 * Turns the overlay's touch events into the controller's input by writing its look vector, aim
 * power, triggers and markers directly. The constructor makes the subscriptions and picks the
 * weapon stick handlers by whether automatic aim is on. The move and look vectors are also kept
 * here, so that they can be handed back after the controller has dropped its own. An arm stick
 * carries its aimed flag from the drags through to the release, which triggers the action.
 */
#include "control/TouchSteering.h"

#include "control/PlayerInputController.h"
#include "control/WeaponController.h"

namespace halvorn {
namespace {

// The subscribed handlers keep spans over these arrays, not copies, so the arrays must outlive the
// subscriptions; static storage ensures that.
constexpr std::array LeftHand{Side::Left};
constexpr std::array RightHand{Side::Right};

} // namespace

TouchSteering::TouchSteering(PlayerInputController& controller, TouchSource& overlay) : _controller(controller) {
    using enum ParticleUIElementType;
    overlay.TouchEvents(MoveStick).OnDrag.Subscribe(this, &TouchSteering::HandleOnTouchMove);
    overlay.TouchEvents(MoveStick).OnDragEnded.Subscribe(this, &TouchSteering::HandleOnTouchMove);
    LinkWeaponStick(overlay.TouchEvents(AimStick), BothSides);
    LinkWeaponStick(overlay.TouchEvents(AimLeftStick), LeftHand);
    LinkWeaponStick(overlay.TouchEvents(AimRightStick), RightHand);
    LinkArmStick(overlay.TouchEvents(ActionLeftArm), Side::Left);
    LinkArmStick(overlay.TouchEvents(ActionRightArm), Side::Right);

    // Module buttons fire when the finger lifts.
    overlay.TouchEvents(ActionHead).OnTouchEnded.Subscribe(this, [this] { _controller.HandleOnHeadAction(); });
    overlay.TouchEvents(ActionTorso).OnTouchEnded.Subscribe(this, [this] { _controller.HandleOnTorsoAction(); });
    overlay.TouchEvents(ActionLegs).OnTouchEnded.Subscribe(this, [this] { _controller.HandleOnLegsAction(); });
    overlay.TouchEvents(ActionBackpack).OnTouchEnded.Subscribe(this, [this] { _controller.HandleOnBackpackAction(); });
}

void TouchSteering::LinkWeaponStick(TouchElementEvents& stick, std::span<const Side> hands) {
    if (_controller.IsAutoaim()) {
        stick.OnTouchStarted.Subscribe(this, [=, this] { HandleOnTouchAimTouchStarted(hands); });
        stick.OnTouchEnded.Subscribe(this, [=, this] { HandleOnTouchAimEnded(hands); });
    } else {
        stick.OnDrag.Subscribe(this, [=, this](Vec2 value) { HandleOnTouchAim(hands, value); });
        stick.OnDragEnded.Subscribe(this, [this] { HandleOnTouchAimEnded(BothSides); });
    }
}

void TouchSteering::LinkArmStick(TouchElementEvents& stick, Side arm) {
    stick.OnTouchStarted.Subscribe(this, [=, this] { HandleOnTouchArmAimStarted(arm); });
    stick.OnDrag.Subscribe(this, [=, this](Vec2 value) { HandleOnTouchArmAim(arm, value); });
    stick.OnDragEnded.Subscribe(this, [=, this] { HandleOnTouchArmAimEnded(arm); });
    stick.OnTouchEnded.Subscribe(this, [=, this] { HandleOnTouchArmReleased(arm); });
}

// Triggers and aim power are not restored here; a weapon stick sets them again with its next drag
// event.
void TouchSteering::Resume() {
    _controller.Move(_move);
    _controller._lookInput = _look;
}

void TouchSteering::Look(Vec2 value) {
    _look = value;
    _controller._lookInput = value;
}

void TouchSteering::HandleOnTouchMove(Vec2 value) {
    _move = value;
    _controller.Move(value);
}

// At the default threshold of 0.1, a deflection of 0.05 gives a push of 0.5: no shot, and aim
// power 0.5. From 0.1 on, the hand fires and its aim power stays at 1.
void TouchSteering::HandleOnTouchAim(std::span<const Side> hands, Vec2 value) {
    // A small deflection raises the hands and aims without firing.
    const float push = Length(value) / _controller._settings.TouchShotTreshold;
    Look(value);
    // Both hands are cleared first, so that a hand this stick does not steer keeps no aim power
    // from an earlier event.
    _controller._aimPower = {};
    for (const Side hand : hands) {
        _controller.SetFiring(hand, push >= 1);
        _controller._aimPower[hand] = Clamp01(push);
    }
    // A stick of one hand holds that hand's trigger however little it is pushed.
    if (hands.size() == 1)
        _controller._shootPressed[hands.front()] = true;
}

void TouchSteering::HandleOnTouchAimTouchStarted(std::span<const Side> hands) {
    for (const Side hand : hands)
        _controller.SetFiring(hand, true);
}

void TouchSteering::HandleOnTouchAimEnded(std::span<const Side> hands) {
    for (const Side hand : hands)
        _controller.SetFiring(hand, false);
    Look({});
}

void TouchSteering::HandleOnTouchArmAimStarted(Side arm) {
    // A touch that is lifted without a drag must not inherit the aimed flag or the aim position of
    // the one before.
    _isArmAimed[arm] = false;
    _controller._hasAimPositionForActions = false;
    _controller._markers[arm].Show(_controller.Robot());
}

void TouchSteering::HandleOnTouchArmAim(Side arm, Vec2 value) {
    // Each drag event decides anew, so a stick pulled back to its middle before the release counts
    // as not aimed.
    _isArmAimed[arm] = Length(value) >= _controller._settings.Treshold;
    _controller._aimPower = {};
    Look(value);
}

// The aimed flag is left as the last drag set it, because the release handler still has to read
// it.
void TouchSteering::HandleOnTouchArmAimEnded(Side arm) {
    _controller._aimPower = {};
    _controller._markers[arm].Hide();
    Look({});
}

void TouchSteering::HandleOnTouchArmReleased(Side arm) {
    _controller.TriggerArmAction(arm);
    // The stick has sprung back by now, but the point it aimed at in the last frame still stands.
    if (_isArmAimed[arm] && !_controller.IsAutoaim())
        _controller._hasAimPositionForActions = true;
}

} // namespace halvorn
