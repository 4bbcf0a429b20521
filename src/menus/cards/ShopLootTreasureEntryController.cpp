/*
 * Carries one offer from display to purchase. Both Initialize overloads fill the card and end in
 * Activate, which wires the buttons, follows the player's build and refreshes once. Later changes
 * of scrap or build come back through HandleOnPlayerChanged, which settles which buttons show,
 * what they cost and whether they can be pressed. A press runs Equip, which hides the card,
 * changes the build, blanks the stored offer and then reports to the ShopLootTreasureController.
 * When the card belongs to an item selection, Equip instead only closes that selection.
 */
#include "menus/cards/ShopLootTreasureEntryController.h"

#include "characters/CharacterModulesManager.h"
#include "menus/offers/ItemSelectionController.h"
#include "menus/offers/ShopLootTreasureController.h"
#include "players/PlayerManager.h"

#include <algorithm>

namespace halvorn {
namespace {

// A piece that is already upgraded never matches, so with two equal pieces, one of them upgraded,
// the plain one is found.
bool CanBeUpgradedBy(const AbstractInstance& owned, const AbstractInstance& offer) {
    return owned.GUID() == offer.GUID() && !owned.IsUpgraded();
}

/// Does nothing when the player no longer holds the piece.
template <class Slots>
void UpgradeFirst(Slots& slots, const AbstractInstance& offer) {
    const auto owned = std::ranges::find_if(slots, [&](const auto& piece) { return CanBeUpgradedBy(piece, offer); });
    if (owned != slots.end())
        owned->Update();
}

// Blanks the entry instead of erasing it, so the other offers keep their index: striking 1 out of
// three leaves 0 and 2 where they were. An index outside the list changes nothing.
template <class Instance>
void StrikeOff(std::vector<Instance>& offers, int index) {
    if (index >= 0 && index < std::ssize(offers))
        offers[index] = Instance();
}

} // namespace

void ShopLootTreasureEntryController::Initialize(const halvorn::ItemInstance& instance, const CardContext& context) {
    AbstractCollectableEntryController::Initialize(instance, context);
    _singleRoot.SetShown(true);
    _dualRoot.SetShown(false);
    // An item has no slot, so the button gets its place among the offers. Once is enough, as that
    // place does not depend on the build; a module's buttons are set up again at each refresh.
    _buttonController->Initialize(true, context.ListIndex, context);
    Activate();
}

void ShopLootTreasureEntryController::Initialize(const CharacterModuleInstance& instance, const CardContext& context) {
    AbstractCollectableEntryController::Initialize(instance, context);
    Activate();
}

void ShopLootTreasureEntryController::Activate() {
    const auto onClick = [this](const OfferButton& controller, auto handler) {
        // Without this, a card that is initialized again would answer one press twice.
        controller.Button().OnClick.Unsubscribe(this);
        controller.Button().OnClick.Subscribe(this, handler);
    };
    // The slot is worked out at the press, not here, because the build may have changed in
    // between.
    onClick(*_buttonController, [this] { Equip(TargetSlot()); });
    onClick(*_leftButtonController, [this] { Equip(EquipmentType::LeftWeapon); });
    onClick(*_rightButtonController, [this] { Equip(EquipmentType::RightWeapon); });
    _labelValue.SetShown(!_context.IsShop);

    _watch.Follow(CurrentBuild(_context.PlayerIndex), [this](AbstractPlayerData&) { HandleOnPlayerChanged(); });
    // Sets the first state directly, without relying on the watch to report one.
    HandleOnPlayerChanged();
}

void ShopLootTreasureEntryController::OnEnable() {
    PlayerManager::Instance()->OnScrapChanged.Subscribe(this, &ShopLootTreasureEntryController::HandleOnPlayerChanged);
}

void ShopLootTreasureEntryController::OnDisable() {
    // The manager may already be gone when the card is disabled.
    if (PlayerManager::Instance())
        PlayerManager::Instance()->OnScrapChanged.Unsubscribe(this);
    _watch.Stop();
}

void ShopLootTreasureEntryController::HandleOnPlayerChanged() {
    // Scrap can change while the card is empty or its content has no configuration, and then there
    // is nothing to price.
    if (!IsFilled() || !(Module() || _itemInstance.Configuration()))
        return;
    const bool isItem = !Module();
    // An upgrade improves a piece that is already held, so it needs no free space. For a module
    // this is false, which also hides the warning.
    const bool lacksRoom = isItem && !_context.IsUpgrade && !CurrentBuild(_context.PlayerIndex).HasSpaceForNewItem();
    _fullItemsWarning.SetShown(lacksRoom);
    if (isItem)
        ShowTerms(*_buttonController, 0, !lacksRoom);
    else
        UpdateModuleButtons();
}

void ShopLootTreasureEntryController::UpdateModuleButtons() {
    const auto aim = [this](OfferButton& button, EquipmentType slot) {
        button.Initialize(false, ToIndex(slot), _context);
        ShowTerms(button, EquippedRecyclingValue(slot), true);
    };
    // With a hand free there is nothing to choose, since the single button fills it. An upgrade
    // has its hand fixed by the piece it improves.
    const bool isDual =
        IsWeapon() && !_context.IsUpgrade && Holds(EquipmentType::LeftWeapon) && Holds(EquipmentType::RightWeapon);
    _singleRoot.SetShown(!isDual);
    _dualRoot.SetShown(isDual);
    if (isDual) {
        aim(*_leftButtonController, EquipmentType::LeftWeapon);
        aim(*_rightButtonController, EquipmentType::RightWeapon);
    } else {
        aim(*_buttonController, TargetSlot());
    }
}

// With a price of 50 and a recycle value of 20, 30 scrap is enough and 29 is not. A value above
// the price makes the need negative, so no scrap is required. Outside the shop only the room
// counts.
void ShopLootTreasureEntryController::ShowTerms(OfferButton& button, int recycleValue, bool hasRoom) const {
    const int scrap = PlayerManager::Instance()->Scrap();
    button.Button().SetInteractable(hasRoom && (!_context.IsShop || scrap >= _price - recycleValue));
    if (_context.IsShop)
        button.ShowPrice(_price, recycleValue, scrap);
}

bool ShopLootTreasureEntryController::Holds(EquipmentType slot) const {
    return !CurrentBuild(_context.PlayerIndex).Equipment(slot).IsZombieConfig();
}

// For a weapon, the left hand wins when it is free or, for an upgrade, when it holds the same
// weapon not yet upgraded. The right hand is the fallback and is not tested itself. An item gets
// Backpack, which has no effect because Equip passes no slot on to TakeItem.
EquipmentType ShopLootTreasureEntryController::TargetSlot() const {
    // Every other kind of module has the slot of its own number.
    if (!IsWeapon())
        return Module() ? static_cast<EquipmentType>(Module()->CharacterModuleType()) : EquipmentType::Backpack;
    const CharacterModuleInstance& left = CurrentBuild(_context.PlayerIndex).Equipment(EquipmentType::LeftWeapon);
    const bool goesLeft = _context.IsUpgrade ? CanBeUpgradedBy(left, _moduleInstance) : left.IsZombieConfig();
    return goesLeft ? EquipmentType::LeftWeapon : EquipmentType::RightWeapon;
}

// A slot without a configuration is worth 0, so the full price stays.
int ShopLootTreasureEntryController::EquippedRecyclingValue(EquipmentType slot) const {
    const CharacterModuleConfiguration* worn = CurrentBuild(_context.PlayerIndex).Equipment(slot).Configuration();
    return worn ? CharacterModulesManager::Instance()->GetRecycleValue(*worn) : 0;
}

// Returns null when no shown button can be pressed. Of two usable hands it prefers the right,
// whereas ButtonController falls back to the left.
UIButton* ShopLootTreasureEntryController::UsableButton() const {
    const auto ifUsable = [](const OfferButton& controller) {
        return controller.Button().IsInteractable() ? &controller.Button() : nullptr;
    };
    if (_singleRoot.IsShown())
        return ifUsable(*_buttonController);
    UIButton* right = ifUsable(*_rightButtonController);
    return right ? right : ifUsable(*_leftButtonController);
}

void ShopLootTreasureEntryController::Select() const {
    if (CanSelect())
        UsableButton()->Select();
}

void ShopLootTreasureEntryController::Equip(EquipmentType target) {
    // Two pointers can press two cards in one frame, and the first may have ended the turn.
    if (!IsFilled() || IsDying())
        return;
    if (_context.IsItemSelection) {
        ItemSelectionController::Instance()->Close(_context.ListIndex, _context.IsUpgrade);
        return;
    }
    // Read before anything is taken: arming the last free hand leaves both armed, and a refresh
    // would then swap the single button for the dual ones.
    const bool armsAHand = IsWeapon() && _singleRoot.IsShown();
    // First, so that its button takes its mark off the slot while that is still the same slot.
    _root.SetShown(false);
    if (Module())
        TakeModule(target);
    else
        TakeItem();
    ShopLootTreasureController::Instance()->HandleOnOfferTaken(*this, armsAHand);
}

void ShopLootTreasureEntryController::TakeItem() {
    PlayerData& build = CurrentBuild(_context.PlayerIndex);
    if (_context.IsShop)
        PlayerManager::Instance()->UseScrap(_price);
    if (_context.IsUpgrade)
        UpgradeFirst(build.Items(), _itemInstance);
    else
        build.Equip(_itemInstance);
    StrikeOff(PlayerManager::SaveData().SelectionsItems, _context.ListIndex);
}

void ShopLootTreasureEntryController::TakeModule(EquipmentType target) {
    PlayerManager& players = *PlayerManager::Instance();
    PlayerData& build = CurrentBuild(_context.PlayerIndex);
    // The sale comes before the payment because ShowTerms counts its value as money: 30 scrap
    // covers a price of 50 only after a module worth 20 is sold.
    if (!_context.IsUpgrade)
        players.Sell(_context.PlayerIndex, target);
    if (_context.IsShop)
        players.UseScrap(_price);
    // An upgrade searches for the piece itself and does not use `target`.
    if (_context.IsUpgrade)
        UpgradeFirst(build.Equipment(), _moduleInstance);
    else
        build.Equip(_moduleInstance, target);
    StrikeOff(PlayerManager::SaveData().SelectionsCharacterModules, _context.ListIndex);
}

} // namespace halvorn
