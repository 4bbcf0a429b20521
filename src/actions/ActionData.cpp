/*
 * Stamps when a slot was triggered, ticked and untriggered, and moves it between waiting and
 * running.
 */
#include "actions/ActionData.h"

namespace halvorn {

void ActionData::MarkTriggered(float time, int frame) {
    if (!IsEmpty())
        State = ActionState::Running;
    LastTriggerTime = time;
    LastTriggerFrame = frame;
    LastTickTime = NeverHappened;
    LastTickFrame = -1;
}

void ActionData::MarkTicked(float time, int frame) {
    LastTickTime = time;
    LastTickFrame = frame;
}

void ActionData::MarkUntriggered(float time, int frame, bool skipsCooldown) {
    if (!IsEmpty())
        State = ActionState::WaitingForTrigger;
    // With 3 seconds in AntiCooldown, an untrigger at 100 is stamped 97, so the cooldown ends 3
    // seconds sooner.
    LastUntriggerTime = skipsCooldown ? NeverHappened : time - AntiCooldown;
    LastUntriggerFrame = frame;
    AntiCooldown = 0;
}

} // namespace halvorn
