/*
 * Turns a press of the join action on a device into a call that toggles that device's player.
 * Initialize finds the action and SetJoinAction moves the subscription to it.
 */
#include "players/InputsManager.h"

#include "characters/CharacterFactory.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/input/InputSystem.h"
#include "players/PlayerManager.h"

namespace halvorn {

InputsManager::InputsManager(const InputActionAsset& inputAsset)
    : Singleton(Unpublished{}), _inputAsset(*InputSystem::Instance(), inputAsset) {}

void InputsManager::Initialize() {
    PublishInstance();
    SetJoinAction(_inputAsset.FindAction(Constants::ActionMap_Gameplay, "AddPlayer"));
}

void InputsManager::SetJoinAction(InputAction* action) {
    if (action == _joinAction)
        return;
    // Must run while _joinAction is still the old action, or that one would stay enabled and
    // subscribed.
    DisableJoining();
    _joinAction = action;
    EnableJoining();
}

void InputsManager::EnableJoining() {
    if (!_joinAction)
        return Log::Error("No join action is configured");
    // Removing the subscription first keeps it single when joining is enabled twice; a double one
    // would call the handler twice per press.
    _joinAction->OnPerformed.Unsubscribe(this);
    _joinAction->OnPerformed.Subscribe(this, &InputsManager::JoinPlayerFromActionIfNotAlreadyJoined);
    _joinAction->Enable();
}

void InputsManager::DisableJoining() {
    if (!_joinAction)
        return;
    _joinAction->OnPerformed.Unsubscribe(this);
    _joinAction->Disable();
}

void InputsManager::PrintStatus() {
    for (const InputActionMap& map : _inputAsset.Maps())
        Log::Info("{} {}", map.Name(), map.IsEnabled() ? "True" : "False");
}

void InputsManager::JoinPlayerFromActionIfNotAlreadyJoined(const InputContext& context) {
    // After a press that counted at 10.0, one at 10.4 is ignored and one at 10.6 counts. Ignored
    // presses do not restart the delay, and presses while the character factory runs are dropped.
    if (Clock::Now() - _lastJoinActionTriggerTime <= JoinTriggerMinimumDelay ||
        CharacterFactory::Instance()->IsRunning())
        return;
    PlayerManager::Instance()->TogglePlayer(context.Device);
    _lastJoinActionTriggerTime = Clock::Now();
}

} // namespace halvorn
