#pragma once

#include "core/shell/AbstractPersistentManager.h"
#include "engine/base/Singleton.h"
#include "engine/input/InputActions.h"

namespace halvorn {

/// Holds the game's input asset, and listens on every device for the button with which a player joins or leaves.
class InputsManager : public AbstractPersistentManager, public Singleton<InputsManager> {
public:
    /// Seconds between two presses of the join button that count.
    static constexpr double JoinTriggerMinimumDelay = 0.5;

    explicit InputsManager(const InputActionAsset& inputAsset);

    void SetInstance() override { PublishInstance(); }
    /// Switches joining on.
    void Initialize() override;

    /// The actions as heard from every device.
    InputActions& InputAsset() { return _inputAsset; }

    InputAction* JoinAction() const { return _joinAction; }
    /// Takes one of InputAsset's actions.
    void SetJoinAction(InputAction* action);
    void EnableJoining();
    void DisableJoining();

    /// Logs whether each map is enabled.
    void PrintStatus();

private:
    void JoinPlayerFromActionIfNotAlreadyJoined(const InputContext& context);

    InputActions _inputAsset;
    InputAction* _joinAction = nullptr;
    double _lastJoinActionTriggerTime = 0;
};

} // namespace halvorn
