#pragma once

#include "data/enums/MapEnums.h"
#include "engine/base/Singleton.h"
#include "engine/ui/UIAnimation.h"
#include "menus/cards/BuildCards.h"
#include "menus/offers/OfferRow.h"
#include "menus/offers/RunResults.h"
#include "menus/panels/AbstractPanelController.h"
#include "menus/stats/PlayerStats.h"

namespace halvorn {

/// The panel on which the players take the offers of the selected node, one after another: a shop, a treasure, the loot
/// of a fight, or an upgrade. It also shows the results of an ended run and of a stored one. Closing it with its own
/// button completes the node.
///
/// `PlayerIndex` is the turn, a position among the active players; `PlayerSlot` is that player's save slot.
class ShopLootTreasureController : public AbstractPanelController, public Singleton<ShopLootTreasureController> {
public:
    struct Settings : AbstractPanelController::Settings {
        /// The titles, by MapNodeType, and those of the results.
        std::array<LocalizedText, MapNodeTypeCount> Captions;
        LocalizedText CaptionGameOver;
        LocalizedText CaptionVictory;
        LocalizedText CaptionHighscore;
        const ObjectTemplate* EntryTemplate = nullptr;
        const ObjectTemplate* RerollEntryTemplate = nullptr;
        const ObjectTemplate* EmptyEntryTemplate = nullptr;
        const ObjectTemplate* LootScrapTemplate = nullptr;
        Color BackgroundColorShop;
        Color BackgroundColorUpgrade;
        Color BackgroundColorLoot;
        Color BackgroundColorGameOver;
        Color BackgroundColorVictory;

        void Describe(Fields& fields);
    };

    /// The settings must outlive it, as those of a layout do.
    explicit ShopLootTreasureController(const Settings& settings)
        : AbstractPanelController(settings), _settings(settings) {}

    /// Opens the save record's offers for the first player. A node must be selected.
    void Show() override;
    /// Opens the save record's previous builds, if it holds any.
    void ShowResults(bool isVictory);
    void Hide(bool isVictory) override;

    /// Whether the results are those of a stored run. Closing that view completes no node, and clears the flag.
    bool IsOldHighscoreScreen() const { return _isOldHighScoreScreen; }
    void SetIsOldHighscoreScreen(bool isOld) { _isOldHighScoreScreen = isOld; }
    int PlayerSlot() const;
    SceneObject& EntryRoot() const { return _offers.Root(); }

    /// Rebuilds the offers from the save record.
    void LoadSelection();
    /// Goes on after a card was taken: a shop saves and stays open, any other node passes the turn or closes.
    /// `armedAHand` tells that the other weapon offers may now need two buttons.
    void HandleOnOfferTaken(const ShopLootTreasureEntryController& card, bool armedAHand);
    void HandleOnNextClicked();
    void HandleOnCloseClicked();
    void UpdateAllCharacterModuleRecycleButtonsInteractability() { _build.UpdateRecycleButtons(); }

    void SelectDefault() override;
    void SelectReroll();
    /// The item card at a slot, or the nearest to it.
    void SelectItem(int index);
    /// Marks the slot that an offer would fill or upgrade. `index` is a module's slot, or an item's card.
    void Peak(int index, bool isEnabled, bool isItem, bool isUpdate);

protected:
    void Wake() override;
    void OnDestroy() override {}

private:
    void SetupForPlayer();
    void ShowTurn();
    bool IsLastTurn() const;
    void LoadPreviousBuilds();
    void UpdateEquipmentAndItems();
    template <class Piece>
    void AddOffers(std::vector<Piece>& offers, CardContext context);
    void AddEntriesBesideOffers(MapNodeType nodeType);
    EquipmentEntryController* FindFreeItemSlot() const;
    EquipmentEntryController* FindItemToUpgrade(int cardIndex) const;
    void Remember(const AbstractInstance& piece);
    /// Releases what was loaded for the panel and is in no build.
    void Cleanup(bool forceKeepCurrent);
    void HandleOnStartNewClicked();

    const Settings& _settings;
    LayoutPart<UIButton> _closeButton{*this, "CloseOffers"};
    LayoutPart<UIButton> _nextButton{*this, "NextPlayer"};
    LayoutPart<UIButton> _newGameButton{*this, "NewGame"};
    LayoutPart<SceneObject> _playerContainer{*this, "Turn"};
    LayoutPart<UIAnimation> _playerHighlightAnimation{*this, "Turn"};
    LayoutPart<UIText> _playerIndexLabel{*this, "TurnNumber"};
    LayoutPart<UIText> _caption{*this, "Title"};
    LayoutPart<SceneObject> _chooseOneText{*this, "ChooseOne"};
    LayoutPart<SceneObject> _frameWithButton{*this, "ShopFrame"};
    LayoutPart<SceneObject> _frameWithoutButton{*this, "LootFrame"};
    LayoutPart<SceneObject> _scrap{*this, "OfferScrap"};
    LayoutPart<UIImage> _background{*this, "Background"};
    LayoutPart<SceneObject> _victoryConfettis{*this, "Confetti"};
    LayoutPart<SceneObject> _gameOverFlames{*this, "Flames"};
    LayoutPart<RunResults> _results{*this, "Results"};
    /// How the run on the results screen ended; set whenever that screen is shown.
    RunResults::Outcome _shownRun;
    LayoutPart<PlayerStats> _playerStats{*this, "PlayerStats"};
    OfferRow _offers{*this};
    BuildCards _build{*this};
    BuildWatch _watch;
    std::vector<AbstractCollectableConfiguration*> _initializedCollectables;
    bool _isOldHighScoreScreen = false;
};

} // namespace halvorn
