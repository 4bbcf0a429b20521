#pragma once

#include "menus/hub/ClosablePanel.h"

namespace halvorn {

/// The panel on which perk points are spent. Its "PerkTutorial" shows on the first visit ever, and the entry
/// "DamageBoost" only to a seasoned player.
class PerksController : public ClosablePanel {
public:
    using ClosablePanel::ClosablePanel;

    void Show() override;
};

/// Writes the unspent perk points into "Points", and shows "Badge", if there is one, only while there are any.
class PerkPointsController : public UIWidget {
protected:
    void Start() override;

private:
    void HandleOnExperienceChanged() const;
};

} // namespace halvorn
