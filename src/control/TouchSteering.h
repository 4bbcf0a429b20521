#pragma once

#include "control/InGameInterface.h"
#include "control/Side.h"

#include <span>

namespace halvorn {

class PlayerInputController;

/// Drives the first player's controller from the sticks and buttons of the overlay, for as long as it lives.
///
/// The weapon sticks aim and fire, or with automatic aim are plain fire buttons. Which of the two is decided when it
/// is made, so a change of difficulty makes a new one.
class TouchSteering : public Object {
public:
    TouchSteering(PlayerInputController& controller, TouchSource& overlay);

    /// Gives the controller the sticks as they are held, after it has dropped its input.
    void Resume();

private:
    void LinkWeaponStick(TouchElementEvents& stick, std::span<const Side> hands);
    void LinkArmStick(TouchElementEvents& stick, Side arm);

    void HandleOnTouchMove(Vec2 value);
    void HandleOnTouchAim(std::span<const Side> hands, Vec2 value);
    void HandleOnTouchAimTouchStarted(std::span<const Side> hands);
    void HandleOnTouchAimEnded(std::span<const Side> hands);
    void HandleOnTouchArmAimStarted(Side arm);
    void HandleOnTouchArmAim(Side arm, Vec2 value);
    void HandleOnTouchArmAimEnded(Side arm);
    void HandleOnTouchArmReleased(Side arm);
    void Look(Vec2 value);

    PlayerInputController& _controller;
    Vec2 _move{};
    Vec2 _look{};
    /// Whether the running touch of an arm's stick points somewhere.
    PerSide<bool> _isArmAimed;
};

} // namespace halvorn
