/*
 * A submit flashes the pressed look first, then takes the same guarded path as a click.
 */
#include "engine/ui/UIButton.h"

namespace halvorn {

void UIButton::Press() {
    if (IsActiveAndEnabled() && IsInteractable())
        OnClick.Raise();
}

void UIButton::OnSubmit() {
    FlashPressed();
    Press();
}

} // namespace halvorn
