/*
 * Looks up each target's interface once in Start, then hands it the frame's delta from the
 * engine's callbacks.
 */
#include "core/shell/UpdateCaller.h"

#include "engine/base/Clock.h"

namespace halvorn {

void UpdateCaller::Start() {
    if (_updateBehaviour)
        _iUpdateBehaviour = &dynamic_cast<IUpdate&>(*_updateBehaviour);
    if (_lateUpdateBehaviour)
        _iLateUpdateBehaviour = &dynamic_cast<ILateUpdate&>(*_lateUpdateBehaviour);
}

void UpdateCaller::Update() {
    // The handle is asked first, because the raw interface pointer does not turn null when the
    // component goes.
    if (_updateBehaviour && _iUpdateBehaviour)
        _iUpdateBehaviour->UpdateComponent(Clock::Delta());
}

void UpdateCaller::LateUpdate() {
    if (_lateUpdateBehaviour && _iLateUpdateBehaviour)
        _iLateUpdateBehaviour->LateUpdateComponent(Clock::Delta());
}

} // namespace halvorn
