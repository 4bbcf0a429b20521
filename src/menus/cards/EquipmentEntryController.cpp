/*
 * Runs one slot of the build: fills it, opens and closes its tooltip and sells its piece. Mouse
 * and focus events go through Point, which does nothing in touch mode, while taps go through
 * HandleOnUntoggleClicked, which does nothing outside it. Both lead to Open and Close, which
 * ignore a card that is not filled. Filling a card therefore closes it first, and decides whether
 * the piece can be sold before the tooltip may open again. A sale goes to PlayerManager, after
 * which the panels are told to catch up.
 */
#include "menus/cards/EquipmentEntryController.h"

#include "core/audio/PlayUISound.h"
#include "core/loading/LoadingManager.h"
#include "core/settings/SettingsManager.h"
#include "engine/assets/Fields.h"
#include "engine/input/PlayerInput.h"
#include "menus/MenuInput.h"
#include "menus/ShownBuilds.h"
#include "menus/offers/ItemSelectionController.h"
#include "menus/offers/ShopLootTreasureController.h"
#include "players/PlayerManager.h"

namespace halvorn {
namespace {

bool UsesTouch() {
    return SettingsManager::UseTouchUI().Value();
}

/// A robot keeps its body and its last weapon.
bool CanSpare(const AbstractPlayerData& build, CharacterModuleType type) {
    const auto holds = [&](EquipmentType slot) { return !build.Equipment(slot).IsZombieConfig(); };
    switch (type) {
    // Both hands must be full before either weapon can go. With only the left slot filled, the
    // sale is refused.
    case CharacterModuleType::Weapon: return holds(EquipmentType::LeftWeapon) && holds(EquipmentType::RightWeapon);
    case CharacterModuleType::Backpack: return holds(EquipmentType::Backpack);
    case CharacterModuleType::Drone: return holds(EquipmentType::Drone);
    default: return false;
    }
}

/// `isShopWeapon`: a weapon sold in a shop, after which a weapon offer may change between one and two buttons.
void RecycleModule(int playerIndex, EquipmentType slot, bool isShopWeapon) {
    // The build has to lose the module before the refresh and the panel read it.
    PlayerManager::Instance()->Sell(playerIndex, slot);
    CurrentBuild(playerIndex).Refresh();
    if (ShopLootTreasureController* panel = ShopLootTreasureController::Instance()) {
        if (isShopWeapon) {
            panel->LoadSelection();
            // Selling one of two weapons makes the other the last one, so whether it can be sold
            // is worked out again.
            panel->UpdateAllCharacterModuleRecycleButtonsInteractability();
        }
        panel->SelectDefault();
    }
}

// The scene decides which panel hears of the sale, and that panel must exist as long as an item's
// card can be clicked. The shop panel gets the index of the slot just sold.
void RecycleItem(int playerIndex, int itemIndex) {
    PlayerManager::Instance()->Sell(playerIndex, itemIndex);
    if (LoadingManager::InMainMenuScene())
        ShopLootTreasureController::Instance()->SelectItem(itemIndex);
    else
        ItemSelectionController::Instance()->RecycledItem();
}

} // namespace

void EquipmentEntryController::Settings::Describe(Fields& fields) {
    AbstractCollectableEntryController::Settings::Describe(fields);
    FIELD(DragBackgroundDragColor);
}

void EquipmentEntryController::Wake() {
    // Read before the first drag replaces it, as OnEndDrag puts this colour back.
    _dragBackgroundDefaultColor = _dragBackground->GetColor();
    _button->OnClick.Subscribe(this, &EquipmentEntryController::HandleOnRecycleButtonClicked);
    _tooltipRecycleButton->OnClick.Subscribe(this, &EquipmentEntryController::HandleOnRecycleButtonClicked);
    _untoggleAreaButton->OnClick.Subscribe(this, &EquipmentEntryController::HandleOnUntoggleClicked);
}

void EquipmentEntryController::InitializeEmpty(bool isLocked) {
    // Must come while the card still counts as filled, or a tapped tooltip would stay under the
    // panel's root.
    Close();
    AbstractCollectableEntryController::InitializeEmpty(isLocked);
    _button.SetShown(false);
    _placeholderRoot.SetShown(true);
    _lockedRoot.SetShown(isLocked);
}

void EquipmentEntryController::Initialize(const halvorn::ItemInstance& instance, const CardContext& context) {
    AbstractCollectableEntryController::Initialize(instance, context);
    // Unlike a module, an item needs no spare, so only the results of the run forbid its sale.
    SetCanRecycle(!HasResults());
    ShowRecycleButtons();
}

void EquipmentEntryController::Initialize(const CharacterModuleInstance& instance, const CardContext& context) {
    AbstractCollectableEntryController::Initialize(instance, context);
    // Reads the module and the context of this card, so it has to follow the base class.
    UpdateCharacterModuleRecycleButtonInteractability();
    ShowRecycleButtons();
}

void EquipmentEntryController::Initialize(const AbstractCollectableConfiguration& configuration, bool isUpgraded) {
    // Ends the tooltip of the previous piece, and brings its parts back below the card, before the
    // new piece is shown.
    Close();
    AbstractCollectableEntryController::Initialize(configuration, isUpgraded);
    _placeholderRoot.SetShown(false);
    _lockedRoot.SetShown(false);
}

// Does nothing on an item's card. The answer depends on the whole build, so it has to be asked
// again when another slot changes.
void EquipmentEntryController::UpdateCharacterModuleRecycleButtonInteractability() {
    if (Module())
        SetCanRecycle(!HasResults() && CanSpare(CurrentBuild(_context.PlayerIndex), Module()->CharacterModuleType()));
}

void EquipmentEntryController::SetCanRecycle(bool canRecycle) {
    _canRecycle = canRecycle;
    _tooltipRecycleButton->SetInteractable(canRecycle);
    SetClickSoundsEnabled(UsesTouch() && !canRecycle);
}

// At most one of the two buttons shows: the tooltip's own for touch, the card's for mouse and
// gamepad. Needs _canRecycle to be up to date, because Open reads it.
void EquipmentEntryController::ShowRecycleButtons() {
    _tooltipRecycleButton.SetShown(_context.ShowRecycle && UsesTouch());
    _button.SetShown(_context.ShowRecycle && !UsesTouch());
    // A piece that moves up into a slot under the pointer or the focus is told of neither.
    if (_isHovered || _button->IsSelected())
        Point(true);
}

void EquipmentEntryController::SetClickSoundsEnabled(bool isEnabled) {
    for (const auto& component : Owner().Components())
        if (auto* sound = dynamic_cast<PlayUISound*>(component.get()))
            sound->SetEnabled(isEnabled);
}

void EquipmentEntryController::Open() {
    if (!IsFilled())
        return;
    _selection.SetShown(true);
    // Faded rather than hidden, because a gamepad's focus rests on this button even when the piece
    // cannot be sold.
    _recycleButtonLook->SetAlpha(_canRecycle ? 1 : 0);
    _tooltipRoot.SetShown(true);
    // A gamepad's focus must stay out of the tooltip, which closes when the focus leaves the card's button. A mouse
    // passes through it to the statistics below, so that it closes as soon as the mouse leaves the slot.
    _tooltipGroup->SetInteractable(UsesTouch());
    _tooltipGroup->SetBlocksPointer(UsesTouch());
    UpdateTooltipPosition();
}

void EquipmentEntryController::Close() {
    if (!IsFilled())
        return;
    // Only a tap moves the tooltip and the area to the panel's root, so only then do they return
    // to the card. Clearing the flag in the same step keeps a second call from moving them again.
    if (std::exchange(_toggled, false)) {
        _untoggleAreaButton.SetShown(false);
        _untoggleAreaButton->Owner().SetParent(&Owner(), KeepPose::Local);
        _tooltipRoot->MoveUnder(Owner());
        SetClickSoundsEnabled(false);
    }
    _selection.SetShown(false);
    _tooltipRoot.SetShown(false);
    _recycleButtonLook->SetAlpha(0);
}

void EquipmentEntryController::Peak(bool isEnabled) {
    Point(isEnabled);
    // Point has just opened the tooltip together with the selection frame and the recycle button.
    // Both are taken away again, so that only the tooltip and the mark remain. In touch mode the
    // mark alone appears.
    _selection.SetShown(false);
    _recycleButtonLook->SetAlpha(0);
    _peak.SetShown(isEnabled);
}

void EquipmentEntryController::Point(bool isPointedAt) {
    if (UsesTouch())
        return;
    if (isPointedAt)
        Open();
    else
        Close();
}

void EquipmentEntryController::HandleOnButtonSelected() {
    Point(true);
}

void EquipmentEntryController::HandleOnButtonDeselected() {
    // A mouse can take the focus off the button while still over the card, and the tooltip then
    // stays. With a gamepad the focus alone counts, wherever the pointer was left.
    if (IsSteeredByGamepad() || !_isHovered)
        Point(false);
}

bool EquipmentEntryController::IsSteeredByGamepad() const {
    return _context.Input && UsesGamepad(*_context.Input);
}

void EquipmentEntryController::OnPointerEnter(const PointerEvent&) {
    _isHovered = true;
    Point(true);
}

void EquipmentEntryController::OnPointerExit(const PointerEvent&) {
    _isHovered = false;
    Point(false);
}

// The card must stand below a panel controller, since the result of the search is used at once.
SceneObject& EquipmentEntryController::PanelPart(std::string_view name) const {
    return WidgetObject(Owner().GetComponentInParent<AbstractPanelController>()->Owner(), name);
}

// Runs at each opening, so the tooltip follows a dock that has changed its size or place since.
void EquipmentEntryController::UpdateTooltipPosition() {
    const UIRect& dock = *PanelPart("DetailsDock").GetComponent<UIRect>();
    _tooltipRoot->SetWidth(dock.Width());
    _tooltipRoot->SetHeight(dock.Height());
    _tooltipRoot->SetWorldPosition(dock.WorldRect().Center());
}

void EquipmentEntryController::HandleOnUntoggleClicked() {
    if (!UsesTouch() || !IsFilled())
        return;
    // The card and the area around the tooltip share this handler, so a tap on either closes what
    // an earlier tap opened.
    if (_toggled) {
        Close();
        return;
    }
    Open();
    _toggled = true;
    // On top of the whole panel, so that a tap anywhere but on the tooltip closes it.
    SceneObject& panel = PanelPart("Root");
    _untoggleAreaButton->Owner().SetParent(&panel, KeepPose::Local);
    _untoggleAreaButton.SetShown(true);
    _tooltipRoot->MoveUnder(panel);
}

void EquipmentEntryController::OnBeginDrag(const PointerEvent& event) {
    _recycleButtonLook->SetAlpha(0);
    _tooltipRoot.SetShown(false);
    _dragBackground->SetColor(_dragBackgroundDragColor);
    // The pointer has already moved away from where it was pressed, so the face catches up at
    // once.
    OnDrag(event);
}

void EquipmentEntryController::OnDrag(const PointerEvent& event) {
    const UIRect& slot = GetRect();
    // Both points are taken into the slot's own space before subtracting, so the scale of the
    // screen does not matter. A press at (10, 10) and a pointer at (40, 25) there move the face by
    // (30, 15). The slot itself stays put, which keeps the measure steady during the drag.
    _root->SetLocalPosition(Vec3(slot.ToLocal(event.Position) - slot.ToLocal(event.PressPosition), 0));
}

void EquipmentEntryController::OnEndDrag(const PointerEvent&) {
    _dragBackground->SetColor(_dragBackgroundDefaultColor);
    _root->SetLocalPosition(Vec3(0));
}

void EquipmentEntryController::HandleOnRecycleButtonClicked() {
    if (!_canRecycle || !IsFilled())
        return;
    // Close ignores an unfilled card, so it has to run before the face is hidden. Once hidden, the
    // card counts as empty, and another click sells nothing until it is filled again.
    Close();
    _root.SetShown(false);
    // For a module the ListIndex is its EquipmentType as a number, so the cast gives the slot
    // back. For an item it is the place in the list.
    if (const CharacterModuleConfiguration* module = Module())
        RecycleModule(_context.PlayerIndex, static_cast<EquipmentType>(_context.ListIndex),
                      _context.IsShop && module->CharacterModuleType() == CharacterModuleType::Weapon);
    else
        RecycleItem(_context.PlayerIndex, _context.ListIndex);
}

// The button has to sit below its card, which is looked up at each change of focus.
void EquipmentEntryButtonController::OnSelect() {
    Owner().GetComponentInParent<EquipmentEntryController>()->HandleOnButtonSelected();
}

void EquipmentEntryButtonController::OnDeselect() {
    Owner().GetComponentInParent<EquipmentEntryController>()->HandleOnButtonDeselected();
}

} // namespace halvorn
