/*
 * Pairs each OnStart with one OnEnd through _isRunning, whether a task finishes in Tick or is
 * aborted from outside.
 */
#include "engine/behaviour/Task.h"

#include <utility>

namespace halvorn {

void Task::Attach(SceneObject& owner) {
    _owner = &owner;
    OnWake();
}

TaskStatus Task::Tick() {
    if (!std::exchange(_isRunning, true))
        OnStart();
    const TaskStatus status = OnUpdate();
    if (status != TaskStatus::Running)
        Abort();
    return status;
}

void Task::Abort() {
    // The flag falls before OnEnd runs, so a nested Abort does nothing.
    if (std::exchange(_isRunning, false))
        OnEnd();
}

} // namespace halvorn
