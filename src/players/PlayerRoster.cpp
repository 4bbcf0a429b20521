/*
 * Moves input devices between players, and makes and removes the robots that those devices drive.
 * The join button and device events lead to ActivatePlayer or DeactivatePlayer, which edit the
 * save's active and inactive lists and the player's robot, and call FixInput so that the inputs
 * match the device lists again. ActivateFirstPlayer has to come first, as it puts the first player
 * on the active list and subscribes to device changes. The robot is reached through PlayerData,
 * and a player without one is a normal state that InputOf and HasEntity check for.
 */
#include "players/PlayerRoster.h"

#include "characters/CharacterFactory.h"
#include "control/CameraController.h"
#include "core/loading/LoadingManager.h"
#include "core/settings/SettingsManager.h"
#include "engine/base/Log.h"
#include "engine/input/PlayerInput.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneObject.h"
#include "horde/EntityManager.h"
#include "hud/PauseMenuController.h"
#include "players/InputsManager.h"
#include "players/PlayerController.h"
#include "players/PlayerManager.h"
#include "players/PlayerSettings.h"

namespace halvorn {
namespace {

bool IsKeyboardOrMouse(const InputDevice& device) {
    return device.Kind() == DeviceKind::Keyboard || device.Kind() == DeviceKind::Mouse;
}

/// Those of a player's devices that go wherever this one goes, itself included.
std::vector<InputDevice*> WithCompanions(const PlayerData& player, const InputDevice& device) {
    // Starts from a copy of the whole list and strikes out what stays behind. With a keyboard, a
    // mouse and a gamepad held, asking for the mouse gives keyboard and mouse, while asking for
    // the gamepad gives the gamepad alone.
    std::vector<InputDevice*> group = player.Devices;
    std::erase_if(group, [&](const InputDevice* other) {
        return other != &device && !(IsKeyboardOrMouse(device) && IsKeyboardOrMouse(*other));
    });
    return group;
}

/// How many buttons of the devices plugged in can join or leave.
int JoinControlCount() {
    const InputsManager* inputs = InputsManager::Instance();
    return inputs && inputs->JoinAction() ? inputs->JoinAction()->ControlCount() : 0;
}

bool IsAmong(const std::vector<PlayerData*>& players, const PlayerData* player) {
    return std::ranges::find(players, player) != players.end();
}

PlayerInput* InputOf(const PlayerData& player) {
    return player.CurrentInstance() ? player.CurrentInstance()->PlayerInput() : nullptr;
}

/// Whether the player's robot has a record among the level's entities.
bool HasEntity(const PlayerData& player) {
    return player.CurrentInstance() && LoadingManager::InGameScene() && EntityManager::Instance();
}

// Puts the values where they outlast the robot, until RestoreHealth hands them to the next one.
// The robot must exist, which callers settle with HasEntity.
void StoreHealth(PlayerData& player) {
    const EntityInstanceData& entity = player.CurrentInstance()->EntityInstanceData();
    player.Health = entity._normalizedHealth;
    player.Shield = entity._normalizedShield;
}

void RestoreHealth(const PlayerData& player) {
    // A copy is edited and handed back whole, so the record's other fields keep their values.
    EntityInstanceData entity = player.CurrentInstance()->EntityInstanceData();
    entity._normalizedHealth = player.Health;
    entity._normalizedShield = player.Shield;
    EntityManager::Instance()->UpdateEntityInstanceData(entity, player.CurrentInstance()->EntityIndex());
}

} // namespace

void PlayerRoster::ActivateFirstPlayer() {
    Devices devices;
    for (InputDevice* device : InputSystem::Instance()->Devices()) {
        if (device->Kind() == DeviceKind::Touchscreen)
            Log::Info("{}  skipped!", device->Name());
        else
            devices.push_back(device);
    }
    ActivatePlayer(_manager.FirstPlayer(), std::move(devices));
    // Subscribed after the activation, so that the handler finds the first player already active.
    InputSystem::Instance()->OnDeviceChanged.Subscribe(this, &PlayerRoster::HandleOnDeviceChanged);
}

void PlayerRoster::TogglePlayer(InputDevice& device) {
    PlayerData* holder = _manager.FindActivePlayerDataForDevice(device);
    if (!holder)
        return Log::Error("Unable to find player for device: {}", device.Name());
    if (!holder->IsFirst())
        return DeactivatePlayer(*holder, device, true);

    auto& inactive = PlayerManager::SaveData().InactivePlayers;
    if (inactive.empty())
        return Log::Warning("Player Limit reached!");
    // The first player keeps a device, and a way to join, even while the touch overlay drives them.
    Devices moving = WithCompanions(*holder, device);
    // Refuses when the first player would be left with nothing, or when there are already as many
    // active players as join controls. A first player with just a keyboard and a mouse is refused,
    // since the two move together and 2 of 2 would go.
    if (moving.size() == holder->Devices.size() || std::ssize(_manager.ActivePlayers()) == JoinControlCount())
        return Log::Warning("Cannot reassign last device!");
    // The devices leave the first player before the new one gets them, so that no device is in two
    // lists at once.
    for (InputDevice* each : moving)
        RemoveDeviceFromFirstPlayer(*each);
    // DeactivatePlayer inserts at the front, so whoever left last is the next to come back.
    PlayerData& player = *inactive.front();
    inactive.erase(inactive.begin());
    ActivatePlayer(player, std::move(moving));
}

// The list entry and the devices are set before a robot is made, because CreatePlayerInstance
// reads player.Devices for the control scheme.
void PlayerRoster::ActivatePlayer(PlayerData& player, Devices devices) {
    SaveData& save = PlayerManager::SaveData();
    save.ActivePlayers.push_back(&player);
    Log::Info("Activating player {} with {} device(s)", player.Index(), devices.size());
    player.Devices = std::move(devices);
    FollowChanges(player);

    if (IsCreatingRobots()) {
        CreatePlayerInstance(player);
        // CreatePlayerInstance leaves no robot when its initialization throws, so this has to be
        // asked after it.
        if (HasEntity(player))
            RestoreHealth(player);
    }
    FixInput();
    _manager.OnPlayerActivated.Raise(static_cast<int>(save.ActivePlayers.size()) - 1);
    save.UpdateTrophyLeg();
}

void PlayerRoster::FollowChanges(PlayerData& player) {
    // The callback holds a reference to the player, so the PlayerData must stay at its address
    // until DeactivatePlayer or Reseat unsubscribes.
    player.OnPlayerChanged.Subscribe(this, [this, &player] { CreatePlayerInstance(player); });
}

bool PlayerRoster::IsCreatingRobots() {
    return !LoadingManager::IsLoading() && !LoadingManager::InInitScreen();
}

// Compares the two lists by identity. With A and C before and A and B now, C loses its robot and
// subscription, B gets both, and A keeps what it has apart from the closing FixInput.
void PlayerRoster::Reseat(const std::vector<PlayerData*>& before) {
    const std::vector<PlayerData*>& now = PlayerManager::SaveData().ActivePlayers;
    for (PlayerData* player : before) {
        if (IsAmong(now, player))
            continue;
        player->OnPlayerChanged.Unsubscribe(this);
        DestroyRobot(*player);
    }
    for (PlayerData* player : now) {
        if (IsAmong(before, player))
            continue;
        FollowChanges(*player);
        if (IsCreatingRobots())
            CreatePlayerInstance(*player);
    }
    FixInput();
}

void PlayerRoster::DeactivatePlayer(PlayerData& player, InputDevice& device, bool returnToFirstPlayer) {
    SaveData& save = PlayerManager::SaveData();
    PlayerData& first = save.FirstPlayer();
    Log::Info("Deactivating player {} with device {}{}", player.Index(), device.ToString(),
              returnToFirstPlayer ? fmt::format(" and returning it to first player {}", first.Index()) : "");
    // Has to happen while the robot exists, as DestroyRobot below clears the pointer that the
    // health is read through.
    if (HasEntity(player))
        StoreHealth(player);
    _manager.OnPlayerDeactivated.Raise(player.Index());

    // A returned device takes its companions along, but a pulled one leaves by itself. For a
    // pulled keyboard, the mouse that is still held therefore counts as 1 remaining.
    const Devices leaving = returnToFirstPlayer ? WithCompanions(player, device) : Devices{&device};
    const auto remaining = std::ranges::count_if(
        player.Devices, [&](const InputDevice* held) { return std::ranges::find(leaving, held) == leaving.end(); });
    if (remaining > 0)
        Log::Error("Player {} still has {} active devices linked but gets deactivated now.", player.Index(), remaining);
    // They go back to the first player, such as a mouse whose keyboard was pulled out.
    for (InputDevice* freed : std::exchange(player.Devices, {}))
        if (returnToFirstPlayer || freed != &device)
            first.Devices.push_back(freed);
    player.OnPlayerChanged.Unsubscribe(this);
    // Off the active list before FixInput runs below, so that it visits just the players who
    // remain.
    std::erase(save.ActivePlayers, &player);
    save.InactivePlayers.insert(save.InactivePlayers.begin(), &player);

    if (player.CurrentInstance())
        player.CurrentInstance()->Kill();
    DestroyRobot(player);
    FixInput();
    if (LoadingManager::InGameScene())
        ResetPlayerInput(first);
    save.UpdateTrophyLeg();
}

void PlayerRoster::RemoveDeviceFromFirstPlayer(InputDevice& device) {
    PlayerData& first = _manager.FirstPlayer();
    Log::Info("Removing device {} from first player {}", device.ToString(), first.Index());
    std::erase(first.Devices, &device);
    FixInput();
}

// Also serves as the rebuild after a change, since the old robot goes first. The devices and the
// player's place in the lists are left as they are.
void PlayerRoster::CreatePlayerInstance(PlayerData& player) {
    DestroyRobot(player);
    auto& robot =
        *_manager.Settings().PlayerTemplate->Instantiate(Vec3(0), NoRotation).GetComponent<PlayerController>();
    // Set before Initialize, so that DestroyRobot in the catch block can find the half-made robot
    // through the player.
    player.SetCurrentInstance(&robot);
    try {
        robot.Initialize(player);
    } catch (...) {
        // Half a robot would be driven and drawn; none at all is only missing.
        Log::CurrentException("player robot");
        return DestroyRobot(player);
    }

    const bool isInLevel = LoadingManager::InGameScene();
    if (isInLevel && !player.IsFirst())
        for (const InputDevice* device : player.Devices)
            Log::Info("Linking device {} to player instance {}", device->ToString(), player.Index());
    if (isInLevel && player.Devices.empty() && !SettingsManager::UseTouchUI())
        Log::Error("Missing devices for player {}", player.Index());
    robot.PlayerInput()->SwitchCurrentControlScheme(player.Devices);
    SetInputEnabled(player, isInLevel);
    CharacterFactory::Instance()->AddToCreationQueue(player);
}

// Without a robot this does nothing, so it may be called twice. The camera and the input let go
// before the scene object is destroyed, and clearing the pointer last tells later calls that there
// is no robot.
void PlayerRoster::DestroyRobot(PlayerData& player) {
    PlayerController* robot = player.CurrentInstance();
    if (!robot)
        return;
    if (CameraController::Instance())
        CameraController::Instance()->RemovePlayer(*robot);
    robot->PlayerInput()->SetEnabled(false);
    robot->Owner().Destroy();
    player.SetCurrentInstance(nullptr);
}

void PlayerRoster::FixInput() {
    for (const PlayerData* player : _manager.ActivePlayers())
        if (PlayerInput* input = InputOf(*player))
            input->SwitchCurrentControlScheme(player->Devices);
}

void PlayerRoster::SetInputEnabled(PlayerData& player, bool isEnabled) {
    if (PlayerInput* input = InputOf(player))
        input->SetEnabled(isEnabled && !(player.IsFirst() && SettingsManager::UseTouchUI()));
}

// Off at once and on again a frame later. The scene is checked after the wait, so the input stays
// off if the game scene was left in between.
void PlayerRoster::ResetPlayerInput(PlayerData& player) {
    SetInputEnabled(player, false);
    StartRoutine(this, EnableInputNextFrame(player));
}

// The player reference is held across the wait, so the PlayerData has to outlive it.
Routine PlayerRoster::EnableInputNextFrame(PlayerData& player) {
    co_await NextFrame();
    SetInputEnabled(player, LoadingManager::InGameScene());
}

void PlayerRoster::HandleOnDeviceChanged(InputDevice& device, DeviceChange change) {
    if (device.Kind() == DeviceKind::Touchscreen)
        return;
    if (change == DeviceChange::Added)
        HandleOnDeviceAdded(device);
    else
        HandleOnDeviceRemoved(device);
}

void PlayerRoster::HandleOnDeviceAdded(InputDevice& device) {
    // A device that an active player already holds stays with them and is not listed twice.
    if (_manager.FindActivePlayerDataForDevice(device))
        return;
    _manager.FirstPlayer().Devices.push_back(&device);
    Log::Info("Adding device {} to first player ", device.ToString());
    FixInput();
    ResetPlayerInput(_manager.FirstPlayer());
}

// Losing a device ends a joined player, while the first player stays in the game even with no
// device left. The save and the pause menu follow even when no active player held it.
void PlayerRoster::HandleOnDeviceRemoved(InputDevice& device) {
    PlayerData* holder = _manager.FindActivePlayerDataForDevice(device);
    if (!holder)
        Log::Warning("Unable to find active player for device {}", device.ToString());
    else if (holder->IsFirst())
        RemoveDeviceFromFirstPlayer(device);
    else
        DeactivatePlayer(*holder, device, false);

    if (PlayerManager::HasSaveData() && !PlayerManager::SaveData().IsSaving())
        _manager.Save();
    if (LoadingManager::InGameScene() && PauseMenuController::Instance())
        PauseMenuController::Instance()->Show();
}

} // namespace halvorn
