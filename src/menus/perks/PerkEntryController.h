#pragma once

#include "data/enums/CharacterEnums.h"
#include "engine/math/Color.h"
#include "engine/ui/UIWidget.h"

namespace halvorn {

/// One perk: its "PerkIcon", a label for each of its levels from 0 under "Levels", and the "Upgrade" button that buys
/// the next. What a purchase changes about the run at hand happens at once.
class PerkEntryController : public UIWidget {
public:
    struct Settings {
        PerkType Perk = PerkType::UnlockBackpacks;
        Color DisabledColor = Colors::White;
        Color ActiveColor = Colors::White;
        Color DisabledIconColor{0.5f, 0.5f, 0.5f, 1};
        Color ActiveIconColor = Colors::White;
        /// Highlights the levels below the current one too.
        bool SmallerEqual = false;

        void Describe(Fields& fields);
    };

    explicit PerkEntryController(const Settings& settings) : _settings(settings) {}

    /// The level of the last label, but no more than the save record allows.
    int MaxPerkLevel() const;
    void Setup() const;
    void HandleOnUpgradeClicked() const;

protected:
    void Start() override;

private:
    int PerkLevel() const;

    const Settings& _settings;
};

} // namespace halvorn
