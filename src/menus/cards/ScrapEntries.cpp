/*
 * Runs the two entries that deal in scrap beside the offers: one pays scrap out and closes the
 * choice, the other takes scrap and has the offers rolled again. The scene decides which panel the
 * first one reads its value from and closes. The second keeps its price current by listening to
 * the scrap and to the active players.
 */
#include "menus/cards/ScrapEntries.h"

#include "core/loading/LoadingManager.h"
#include "engine/assets/Fields.h"
#include "levels/run/LevelManager.h"
#include "menus/offers/ItemSelectionController.h"
#include "menus/offers/ShopLootTreasureController.h"
#include "players/PlayerManager.h"

namespace halvorn {

void LootCashEntryController::Wake() {
    _button->OnClick.Subscribe(this, &LootCashEntryController::HandleOnCashClicked);
    // Fixed once on waking, so the amount paid is the amount shown.
    _selectionValue = LoadingManager::InMainMenuScene() ? PlayerManager::SaveData().SelectionAverageValue
                                                        : ItemSelectionController::Instance()->AverageValue();
    _valueText->SetText(std::to_string(_selectionValue));
}

void LootCashEntryController::HandleOnCashClicked() {
    ItemSelectionController* choice = LoadingManager::InMainMenuScene() ? nullptr : ItemSelectionController::Instance();
    // Outside the main menu the choice may refuse to close, and then no scrap may be paid either.
    if (IsDying() || (choice && !choice->CanClose()))
        return;
    PlayerManager::Instance()->AddScrap(_selectionValue);
    // Dropped before the panel closes, so that another click cannot pay a second time.
    _button->OnClick.Unsubscribe(this);
    if (choice)
        choice->Hide(false);
    else
        ShopLootTreasureController::Instance()->HandleOnCloseClicked();
}

void ShopRerollEntryController::Settings::Describe(Fields& fields) {
    FIELD(NotEnoughScrapColor);
}

void ShopRerollEntryController::Initialize(bool isUpgrade) {
    PlayerManager& players = *PlayerManager::Instance();
    _isUpgrade = isUpgrade;
    // Must be read before UpdatePrice can colour the text. A second call might take the warning
    // colour for the default.
    _defaultColor = _rerollCosts->GetColor();
    _button->OnClick.Subscribe(this, &ShopRerollEntryController::HandleOnRerollClicked);
    players.OnScrapChanged.Subscribe(this, &ShopRerollEntryController::UpdatePrice);
    // Some items make rerolls free.
    for (PlayerData* player : players.ActivePlayers())
        player->OnPlayerChanged.Subscribe(this, &ShopRerollEntryController::UpdatePrice);
    UpdatePrice();
}

void ShopRerollEntryController::UpdatePrice() {
    const PlayerManager& players = *PlayerManager::Instance();
    _currentRerollCosts = players.GetCurrentRerollCosts(_isUpgrade);
    // Scrap equal to the price is enough: 50 pays for a reroll at 50.
    const bool canPay = players.Scrap() >= _currentRerollCosts;
    _button->SetInteractable(canPay);
    _rerollCosts->SetText(std::to_string(_currentRerollCosts));
    _rerollCosts->SetColor(canPay ? _defaultColor : _notEnoughScrapColor);
    _costsIcon->SetColor(_rerollCosts->GetColor());
}

void ShopRerollEntryController::HandleOnRerollClicked() {
    if (IsDying())
        return;
    PlayerManager& players = *PlayerManager::Instance();
    ShopLootTreasureController& panel = *ShopLootTreasureController::Instance();
    players.UseScrap(_currentRerollCosts);
    // The new list has to exist before LoadSelection shows it. An upgrade list belongs to the one
    // player whose slot the panel names.
    if (_isUpgrade)
        players.CreateUpgradeList(panel.PlayerSlot());
    else
        players.CreateShopList(LevelManager::Instance()->SelectedMapNode()->WasEvent, false);
    panel.LoadSelection();
    // The reload brings a new reroll entry, so the focus is set through the panel and not on this
    // button.
    panel.SelectReroll();
}

} // namespace halvorn
