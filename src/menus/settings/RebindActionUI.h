#pragma once

#include "engine/base/Event.h"
#include "engine/ui/UIWidget.h"

#include <memory>
#include <optional>
#include <string>

namespace halvorn {

class InputAction;
class RebindOperation;

/// A button that shows one binding and, when pressed, waits for the control that is to replace it. A composite is shown
/// and rebound part by part, in "Slot0" to "Slot3", each of which has an "Icon" and a "Key" text.
class RebindActionUI : public UIWidget {
public:
    RebindActionUI();
    ~RebindActionUI() override;

    Event<RebindActionUI&> OnRebindStarted;
    /// Raised when a rebind completes or is cancelled.
    Event<RebindActionUI&> OnRebindStopped;

    void SetBinding(InputAction& action, std::string bindingId);
    void UpdateBindingDisplay() const;
    void StartInteractiveRebind();
    /// Removes the binding's override, or those of a composite's parts.
    void ResetToDefault();
    /// The binding's readable name; empty when there is no such binding.
    std::string GetControlPath() const;
    /// Null while it is not waiting.
    const RebindOperation* OngoingRebind() const { return _rebindOperation.get(); }

protected:
    void Wake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    /// The binding's place in the action's list. An id that the action lacks is logged.
    std::optional<int> ResolveActionAndBinding() const;
    bool IsPart(int bindingIndex) const;
    /// Shows a binding as an icon or a text, or nothing for no binding.
    void FillSlot(int slot, std::optional<int> bindingIndex) const;
    void PerformInteractiveRebind(int bindingIndex, bool allCompositeParts);
    void ShowPrompt(int bindingIndex) const;
    void EndRebind();

    Handle<InputAction> _action;
    std::string _bindingId;
    std::unique_ptr<RebindOperation> _rebindOperation;
};

} // namespace halvorn
