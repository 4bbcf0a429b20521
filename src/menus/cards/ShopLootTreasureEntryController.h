#pragma once

#include "menus/ShownBuilds.h"
#include "menus/cards/AbstractCollectableEntryController.h"
#include "menus/cards/ShopLootTreasureEntryButtonController.h"

namespace halvorn {

/// The card of one offer. One button buys, takes or upgrades; a weapon gets one for each hand when both are armed.
/// Buttons and prices follow the scrap and the player's build, because taking a module sells the one it replaces.
class ShopLootTreasureEntryController : public AbstractCollectableEntryController {
public:
    using OfferButton = ShopLootTreasureEntryButtonController;

    explicit ShopLootTreasureEntryController(const Settings& settings) : AbstractCollectableEntryController(settings) {}

    void Initialize(const halvorn::ItemInstance& instance, const CardContext& context) override;
    void Initialize(const CharacterModuleInstance& instance, const CardContext& context) override;

    /// Takes the offer. A module goes into `target`, which an item ignores.
    void Equip(EquipmentType target);
    /// Brings buttons, prices and the warning of a full inventory up to date.
    void HandleOnPlayerChanged();

    /// Whether it has a button that can be pressed.
    bool CanSelect() const { return IsFilled() && UsableButton(); }
    /// Gives that button the focus.
    void Select() const;

    SceneObject& Root() const { return *_root; }
    /// The single button, or else the left hand's.
    OfferButton& ButtonController() const {
        return _singleRoot.IsShown() ? *_buttonController : *_leftButtonController;
    }
    UIButton& Button() const { return ButtonController().Button(); }

protected:
    using AbstractCollectableEntryController::Initialize;

    void OnEnable() override;
    void OnDisable() override;

private:
    void Activate();
    void UpdateModuleButtons();
    /// Prices a button, and lets it be pressed when the scrap and the replaced module together pay for the offer.
    void ShowTerms(OfferButton& button, int recycleValue, bool hasRoom) const;
    bool Holds(EquipmentType slot) const;
    /// The slot that the single button fills or upgrades.
    EquipmentType TargetSlot() const;
    /// What selling the module in a slot would bring.
    int EquippedRecyclingValue(EquipmentType slot) const;
    UIButton* UsableButton() const;
    void TakeItem();
    void TakeModule(EquipmentType target);

    LayoutPart<SceneObject> _singleRoot{*this, "Single"};
    LayoutPart<SceneObject> _dualRoot{*this, "Dual"};
    LayoutPart<OfferButton> _buttonController{*this, "Take"};
    LayoutPart<OfferButton> _leftButtonController{*this, "TakeLeft"};
    LayoutPart<OfferButton> _rightButtonController{*this, "TakeRight"};
    LayoutPart<SceneObject> _fullItemsWarning{*this, "FullItemsWarning"};
    LayoutPart<SceneObject> _labelValue{*this, "Worth"};
    BuildWatch _watch;
};

} // namespace halvorn
