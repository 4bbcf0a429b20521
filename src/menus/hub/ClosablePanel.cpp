/*
 * Wires the "Close" button in Start and gives it the focus on Show.
 */
#include "menus/hub/ClosablePanel.h"

#include "engine/ui/UIButton.h"

namespace halvorn {

void ClosablePanel::Show() {
    AbstractPanelController::Show();
    // The base call may leave the panel closed, and then the focus must not move.
    if (IsOpen() && NeedsSelection())
        SelectDefault();
}

void ClosablePanel::SelectDefault() {
    CloseButton().Select();
}

void ClosablePanel::Start() {
    CloseButton().OnClick.Subscribe(this, &ClosablePanel::HandleOnCloseClicked);
}

UIButton& ClosablePanel::CloseButton() const {
    return Widget<UIButton>(Root(), "Close");
}

} // namespace halvorn
