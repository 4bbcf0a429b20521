/*
 * Turns changes of enabling, activity and life into the component's callbacks, with flags that let
 * `Refresh` be called repeatedly and deliver only what is due.
 */
#include "engine/scene/Component.h"

#include "engine/base/Log.h"
#include "engine/routines/Routine.h"
#include "engine/scene/World.h"

namespace halvorn {

void Component::SetEnabled(bool enabled) {
    _isEnabled = enabled;
    Refresh();
}

void Component::Destroy() {
    if (!std::exchange(_isDying, true))
        World::Instance()->_dyingComponents.emplace_back(this);
}

bool Component::IsDying() const {
    return _isDying || _owner->IsDying();
}

void Component::Refresh() {
    if (!_owner || _isHeld || _isShutDown)
        return;
    // The flag is set before the call, so a Refresh from inside Wake does not wake it again.
    if (_owner->IsActiveInHierarchy() && !std::exchange(_isAwake, true))
        Call(&Component::Wake);
    // Worked out after Wake, which may have changed either flag.
    const bool shouldRun = _isEnabled && _owner->IsActiveInHierarchy();
    if (std::exchange(_isRunning, shouldRun) == shouldRun)
        return;
    if (shouldRun && !_isStarted)
        World::Instance()->_unstarted.emplace_back(this);
    Call(shouldRun ? &Component::OnEnable : &Component::OnDisable);
}

void Component::Call(void (Component::*callback)()) {
    try {
        (this->*callback)();
    } catch (...) {
        Log::CurrentException(_owner->Name());
    }
}

void Component::Shutdown() {
    if (std::exchange(_isShutDown, true))
        return;
    _isDying = true;
    if (std::exchange(_isRunning, false))
        Call(&Component::OnDisable);
    if (_isAwake)
        Call(&Component::OnDestroy);
    // Comes last, so that routines begun in OnDisable or OnDestroy are stopped too.
    StopRoutines(this);
}

} // namespace halvorn
