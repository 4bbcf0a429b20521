#pragma once

#include "engine/base/Singleton.h"
#include "levels/props/RewardChoice.h"
#include "menus/cards/BuildCards.h"
#include "menus/offers/OfferRow.h"
#include "menus/panels/AbstractPanelController.h"
#include "menus/panels/FightPause.h"

namespace halvorn {

/// Pauses a fight while the player who opened a chest picks one of its items, or scrap instead. The player's own items
/// stand below, so that one can be sold to make room. The chest hands the item over.
///
/// `PlayerIndex` is the chooser's save slot. Whoever subscribes to the choice's events hears of one choice only.
class ItemSelectionController : public AbstractPanelController,
                                public RewardChoice,
                                public Singleton<ItemSelectionController> {
public:
    struct Settings : AbstractPanelController::Settings {
        const ObjectTemplate* EntryTemplate = nullptr;
        /// Stands where the extra choice of a perk would be.
        const ObjectTemplate* LockedTemplate = nullptr;
        const ObjectTemplate* LootScrapTemplate = nullptr;

        void Describe(Fields& fields);
    };

    /// The settings must outlive it, as those of a layout do.
    explicit ItemSelectionController(const Settings& settings)
        : AbstractPanelController(settings), _settings(settings) {}

    using AbstractPanelController::Show;
    bool Show(int rewardIndex, int playerIndex, bool isUpgraded) override;
    /// Picks an item, by its index among the map's rewards, and resumes the fight.
    void Close(int selection, bool isUpgraded);
    /// Resumes the fight. No node is ever completed.
    void Hide(bool isVictory) override;
    /// False in its first frames, when a press may still have been meant for the fight.
    bool CanClose() const;

    /// The scrap that is offered instead of an item.
    int AverageValue() const { return _averageValue; }
    SceneObject& Panel() const { return *_panel; }

    void UpdateItems();
    /// One of the player's own items was sold.
    void RecycledItem();
    void SelectDefault() override;

protected:
    void Start() override;

private:
    void LoadChoices(int rewardIndex, bool isUpgraded);

    const Settings& _settings;
    LayoutPart<SceneObject> _panel{*this, "Panel"};
    OfferRow _offers{*this};
    BuildCards _build{*this};
    FightPause _pause;
    int _averageValue = 0;
    int _shownFrame = 0;
};

} // namespace halvorn
