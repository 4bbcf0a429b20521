/*
 * Answers the menus' questions about input, either through a player's input component or straight
 * from the devices. Nothing is cached, so each call reflects the current state.
 */
#include "menus/MenuInput.h"

#include "core/Constants.h"
#include "engine/input/InputSystem.h"
#include "engine/input/PlayerInput.h"
#include "engine/scene/World.h"
#include "players/PlayerController.h"
#include "players/PlayerManager.h"

namespace halvorn {

PlayerInput* InputOfActivePlayer(int index) {
    // Checked first, because the manager's player list is only read once there is save data.
    if (!PlayerManager::HasSaveData())
        return nullptr;
    const std::vector<PlayerData*>& players = PlayerManager::Instance()->ActivePlayers();
    if (index < 0 || index >= std::ssize(players))
        return nullptr;
    // An active player may have no robot at the moment, which gives null like a bad index.
    const PlayerController* robot = players[static_cast<std::size_t>(index)]->CurrentInstance();
    return robot ? robot->PlayerInput() : nullptr;
}

PlayerInput* AnyPlayerInput() {
    return World::Instance()->FindComponent<PlayerInput>();
}

bool UsesGamepad(const PlayerInput& input) {
    return input.LastControlScheme() == Constants::ControlSchemeGamepad;
}

bool IsPointerHeld() {
    const InputSystem& input = *InputSystem::Instance();
    return input.IsPressed(Control::TouchPress) || input.IsPressed(Control::MouseLeft);
}

bool IsShoulderHeld() {
    // Without a connected gamepad this is null and counts as not held.
    const InputDevice* pad = InputSystem::Instance()->Gamepad();
    return pad && (pad->IsPressed(Control::LeftShoulder) || pad->IsPressed(Control::RightShoulder));
}

} // namespace halvorn
