#pragma once

#include "engine/base/Event.h"
#include "engine/ui/UISelectable.h"

namespace halvorn {

/// A selectable that reports a click, a tap or a submit.
class UIButton : public UISelectable {
public:
    using UISelectable::UISelectable;

    Event<> OnClick;

    /// Does what a click does: nothing unless it is active, enabled and interactable.
    void Press();

    void OnPointerClick(const PointerEvent&) override { Press(); }
    void OnSubmit() override;
};

} // namespace halvorn
