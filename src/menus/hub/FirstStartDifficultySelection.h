#pragma once

#include "menus/hub/ClosablePanel.h"

namespace halvorn {

/// Asks for the difficulty at the very first start, with a toggle named after each. However it is closed, the choice is
/// applied and never asked for again.
class FirstStartDifficultySelection : public ClosablePanel {
public:
    using ClosablePanel::ClosablePanel;

    void Hide(bool isVictory) override;

protected:
    void Start() override;

private:
    Routine ShowSoon();
};

} // namespace halvorn
