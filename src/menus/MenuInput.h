#pragma once

namespace halvorn {

class PlayerInput;

/// The input component of an active player's robot, by the order of joining; null when there is no such robot.
PlayerInput* InputOfActivePlayer(int index);

/// The first input component of the scene; null when there is none.
PlayerInput* AnyPlayerInput();

/// Whether the player's control scheme is the gamepad's. It is known also while their input is disabled.
bool UsesGamepad(const PlayerInput& input);

/// Whether a finger or a mouse button is down.
bool IsPointerHeld();

/// Whether either shoulder button of the current gamepad is down.
bool IsShoulderHeld();

} // namespace halvorn
