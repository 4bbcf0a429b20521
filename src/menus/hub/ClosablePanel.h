#pragma once

#include "menus/panels/AbstractPanelController.h"

namespace halvorn {

class UIButton;

/// A panel whose "Close" button closes it and is where a gamepad's focus begins. Closing it never completes a node.
class ClosablePanel : public AbstractPanelController {
public:
    explicit ClosablePanel(const Settings& settings) : AbstractPanelController(settings) {}

    void Show() override;
    void Hide(bool) override { AbstractPanelController::Hide(false); }
    void SelectDefault() override;

protected:
    void Start() override;

private:
    UIButton& CloseButton() const;
    void HandleOnCloseClicked() { Hide(false); }
};

/// The credits are a text to read and close.
using CreditsController = ClosablePanel;

} // namespace halvorn
