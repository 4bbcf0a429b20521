#pragma once

#include "engine/input/InputAction.h"

#include <functional>
#include <vector>

namespace halvorn {

class InputSystem;

/// Waits for the player to press a control and makes it the override of one binding.
///
/// While it waits, no press reaches an action or shows on a device. Destroying it abandons it without a call to
/// either handler, and a handler may destroy it.
class RebindOperation {
public:
    /// The binding must not be a composite; rebind its parts one after the other.
    RebindOperation(InputAction& action, int bindingIndex);
    ~RebindOperation();
    RebindOperation(const RebindOperation&) = delete;
    RebindOperation& operator=(const RebindOperation&) = delete;

    /// Pressing this cancels the operation, as does a touch.
    std::optional<Control> CancelControl;
    /// These are never taken. Neither are pointer positions and the wheel, listed or not.
    std::vector<Control> ExcludedControls;
    /// Called after the override was applied.
    std::function<void()> OnComplete;
    std::function<void()> OnCancel;

    /// Begins to wait, and cancels any other operation that is waiting.
    void Start();
    void Cancel();
    bool IsWaiting() const;

    int BindingIndex() const { return _bindingIndex; }
    /// A button for a part of a composite, else what the action expects.
    ExpectedControl Expects() const { return _expects; }

private:
    friend class InputSystem;

    void Offer(Control control, Vec2 value);
    /// The control to bind when this one was pressed: the stick, or just the direction in which it was pushed.
    std::optional<Control> Match(Control control, Vec2 value) const;
    void Finish(std::function<void()> handler);

    InputSystem& _system;
    Handle<InputAction> _action;
    int _bindingIndex;
    ExpectedControl _expects;
};

} // namespace halvorn
