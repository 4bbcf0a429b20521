#pragma once

#include "engine/input/InputSystem.h"
#include "engine/routines/Routine.h"

#include <vector>

namespace halvorn {

class PlayerData;
class PlayerInput;
class PlayerManager;

/// Who is playing, and with what. Every device but a touch screen starts with the first player; the join button hands
/// one to a new player and back. A keyboard and a mouse always move together.
class PlayerRoster : public Object {
public:
    explicit PlayerRoster(PlayerManager& manager) : _manager(manager) {}

    /// Gives the first player every device, and follows plugging and pulling from then on.
    void ActivateFirstPlayer();
    void TogglePlayer(InputDevice& device);
    void CreatePlayerInstance(PlayerData& player);
    /// Gives robots to those who now take part in place of `before`, and takes them from those who no longer do.
    void Reseat(const std::vector<PlayerData*>& before);

    void FixInput();
    /// The first player's input stays off while the touch overlay replaces it.
    void SetInputEnabled(PlayerData& player, bool isEnabled);
    void ResetPlayerInput(PlayerData& player);

private:
    using Devices = std::vector<InputDevice*>;

    void ActivatePlayer(PlayerData& player, Devices devices);
    void FollowChanges(PlayerData& player);
    /// Whether the robots of the active players should be made now; during a load, the load makes them.
    static bool IsCreatingRobots();
    void DeactivatePlayer(PlayerData& player, InputDevice& device, bool returnToFirstPlayer);
    void RemoveDeviceFromFirstPlayer(InputDevice& device);
    void DestroyRobot(PlayerData& player);
    void HandleOnDeviceChanged(InputDevice& device, DeviceChange change);
    void HandleOnDeviceAdded(InputDevice& device);
    void HandleOnDeviceRemoved(InputDevice& device);
    Routine EnableInputNextFrame(PlayerData& player);

    PlayerManager& _manager;
};

} // namespace halvorn
