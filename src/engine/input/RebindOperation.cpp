/*
 * Leads one rebind from `Start` to an applied override or a cancel. `InputSystem` passes new
 * presses to `Offer`, `Match` turns them into a control that suits the binding, and `Finish` ends
 * the wait and calls the handler. The system's `_rebind` pointer is the sole record of who is
 * waiting, so there is at most one.
 */
#include "engine/input/RebindOperation.h"

#include "engine/input/InputSystem.h"

#include <algorithm>

namespace halvorn {
namespace {

Control DirectionOf(Control stick, Vec2 value) {
    const Control up = stick == Control::LeftStick ? Control::LeftStickUp : Control::RightStickUp;
    // Relies on the directions following one another as up, down, left, right. A push of (0.3,
    // -0.8) is mainly vertical and downward, so it adds 1 to `up`. An exact diagonal counts as
    // vertical.
    const int upOrDown = value.y > 0 ? 0 : 1;
    const int leftOrRight = value.x < 0 ? 2 : 3;
    return static_cast<Control>(ToIndex(up) + (std::abs(value.y) >= std::abs(value.x) ? upOrDown : leftOrRight));
}

} // namespace

RebindOperation::RebindOperation(InputAction& action, int bindingIndex)
    : _system(*InputSystem::Instance()), _action(action), _bindingIndex(bindingIndex),
      _expects(action.Bindings()[bindingIndex].IsPartOfComposite() ? ExpectedControl::Button : action.Expects()) {}

RebindOperation::~RebindOperation() {
    if (IsWaiting())
        _system._rebind = nullptr;
}

void RebindOperation::Start() {
    if (_system._rebind != nullptr && !IsWaiting())
        _system._rebind->Cancel();
    _system._rebind = this;
}

void RebindOperation::Cancel() {
    if (IsWaiting())
        Finish(OnCancel);
}

bool RebindOperation::IsWaiting() const {
    return _system._rebind == this;
}

void RebindOperation::Offer(Control control, Vec2 value) {
    if (control == CancelControl || !_action)
        return Cancel();
    const std::optional<Control> match = Match(control, value);
    // An unsuitable or excluded control does not end the operation; it goes on waiting for
    // another.
    if (!match || std::ranges::find(ExcludedControls, *match) != ExcludedControls.end())
        return;
    _action->ApplyBindingOverride(_bindingIndex, PathOf(*match));
    Finish(OnComplete);
}

std::optional<Control> RebindOperation::Match(Control control, Vec2 value) const {
    const bool isStick = InfoOf(control).Shape == ControlShape::Stick;
    if (_expects != ExpectedControl::Vector2)
        return isStick ? DirectionOf(control, value) : control;
    if (control >= Control::DpadUp && control <= Control::DpadRight)
        return Control::Dpad;
    return isStick ? std::optional(control) : std::nullopt;
}

void RebindOperation::Finish(std::function<void()> handler) {
    // The wait ends before the handler runs, so the handler may start another operation. It may
    // also destroy this one, which is why the handler is a copy and no member is touched after the
    // call.
    _system._rebind = nullptr;
    if (handler)
        handler();
}

} // namespace halvorn
