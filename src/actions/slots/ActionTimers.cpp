/*
 * Turns one slot's state and timestamps into what a button shows. The constructor fixes the
 * remaining times for the given `now`, and the other methods only read them, so each new moment
 * needs a new object.
 */
#include "actions/slots/ActionTimers.h"

#include "actions/SharedActionJobLogic.h"
#include "data/actions/ActionConfiguration.h"

#include <algorithm>

namespace halvorn {
namespace {

constexpr int NoCaption = -1;

constexpr float DisabledValue = 0.5f;
constexpr float ActiveValue = 1;
constexpr float RunEndValue = 2;
/// Just inside the cooling band, which draws as a full sweep.
constexpr float RunningUnseenValue = 2.0001f;
constexpr float ReadyValue = 3;

} // namespace

// Cooling counts from the untrigger, running from the trigger. The remaining times use `_cooldown`
// and `_duration`, so those must stay declared first in the class.
ActionTimers::ActionTimers(const ActionData& slot, const ActionConfigurationData& snapshot,
                           const EntityValueData& stats, float now)
    : _state(slot.State), _cooldown(RawCooldown(slot, snapshot)),
      _duration(SharedActionJobLogic::GetActionDuration(snapshot, stats)),
      _cooldownLeft(_cooldown - (now - slot.LastUntriggerTime)),
      _durationLeft(_duration - (now - slot.LastTriggerTime)) {}

// Exactly zero left is not ready yet, and a disabled or empty slot never is.
bool ActionTimers::IsReady() const {
    if (_state == ActionState::Running)
        return _durationLeft < 0;
    return _state == ActionState::WaitingForTrigger && _cooldownLeft < 0;
}

int ActionTimers::Caption(bool showsDuration) const {
    if (_state == ActionState::Running && showsDuration)
        return CeilToInt(_durationLeft);
    return _state == ActionState::WaitingForTrigger ? CeilToInt(_cooldownLeft) : NoCaption;
}

float ActionTimers::ButtonValue(bool showsDuration, bool isAlwaysActive, float deltaTime) const {
    if (isAlwaysActive)
        return ActiveValue;
    switch (_state) {
    case ActionState::WaitingForTrigger: return WaitingValue();
    case ActionState::Running: return showsDuration ? RunningValue(deltaTime) : RunningUnseenValue;
    case ActionState::Disabled: return DisabledValue;
    case ActionState::Empty: break;
    }
    return ActiveValue;
}

float ActionTimers::WaitingValue() const {
    // With 2 of 8 seconds left this gives 3 − 0.25 = 2.75. A cooldown of zero skips the division.
    if (_cooldownLeft >= 0 && _cooldown > 0)
        return ReadyValue - _cooldownLeft / _cooldown;
    return ReadyValue + std::min(-_cooldownLeft, 1.0f);
}

float ActionTimers::RunningValue(float deltaTime) const {
    // With 1 of 4 seconds left and no `deltaTime` this gives 1.75. The clamp keeps an overrun at
    // 2.
    return _duration == 0 ? RunEndValue : RunEndValue - Clamp01((deltaTime + _durationLeft) / _duration);
}

float RawCooldown(const ActionData& slot, const ActionConfigurationData& snapshot) {
    return slot.IsUpgraded ? snapshot.CooldownUpgraded : snapshot.Cooldown;
}

} // namespace halvorn
