/*
 * Offers a stretch of the map's reward items during a fight and keeps the fight paused from Show
 * to Hide. Show refuses at a bad moment; otherwise it ties the panel to the chooser's slot and
 * input, fills the row and shows the player's build. Close announces the pick and then goes
 * through Hide, which clears the panel, ends the pause and drops the subscribers. Both ways out
 * depend on the frame number that Show stores.
 */
#include "menus/offers/ItemSelectionController.h"

#include "characters/CharacterModulesManager.h"
#include "core/loading/LoadingManager.h"
#include "data/maps/MapConfiguration.h"
#include "engine/assets/Fields.h"
#include "engine/base/Clock.h"
#include "engine/input/PlayerInput.h"
#include "horde/EntityManager.h"
#include "levels/run/LevelManager.h"
#include "menus/cards/ShopLootTreasureEntryController.h"
#include "menus/tooltips/TooltipController.h"
#include "players/PlayerController.h"
#include "players/PlayerManager.h"

namespace halvorn {
namespace {

/// Frames after opening in which nothing closes the panel.
constexpr int GuardFrames = 10;

/// What an item adds to the scrap that is offered instead.
int ScrapWorth(int price) {
    // Multiplying first keeps the fraction until the end: a price of 24 gives 72 / 5 = 14, where
    // 24 / 5 * 3 would give 12.
    return 3 * price / 5;
}

PlayerInput* InputOfSlot(int slot) {
    const PlayerController* robot = PlayerManager::Instance()->FindPlayerRobot(slot);
    return robot ? robot->PlayerInput() : nullptr;
}

} // namespace

void ItemSelectionController::Settings::Describe(Fields& fields) {
    AbstractPanelController::Settings::Describe(fields);
    FIELD(EntryTemplate).Required();
    FIELD(LockedTemplate).Required();
    FIELD(LootScrapTemplate).Required();
}

void ItemSelectionController::Start() {
    LoadingManager::Instance()->OnSceneLoading.Subscribe(this, [this] { Hide(false); });
}

bool ItemSelectionController::Show(int rewardIndex, int playerIndex, bool isUpgraded) {
    const EntityManager* entities = EntityManager::Instance();
    // Refusal comes before any state changes, so a caller that gets false finds the panel and the
    // pause untouched.
    if (LoadingManager::IsLoading() || (entities && entities->IsGameOver()) || OpenCount() > 0)
        return false;
    // Slot and input are set first, because the cards and the build copy them into their contexts
    // below.
    SetPlayerIndex(playerIndex);
    SetInput(InputOfSlot(playerIndex));
    if (TooltipController* tooltip = TooltipController::Instance())
        tooltip->SetInput(Input());
    Show();
    _shownFrame = Clock::Frame();
    _pause.Begin();

    LoadChoices(rewardIndex, isUpgraded);
    UpdateItems();
    if (NeedsSelection() || playerIndex > 0)
        SelectDefault();
    return true;
}

void ItemSelectionController::LoadChoices(int rewardIndex, bool isUpgraded) {
    const CharacterModulesManager& catalogue = *CharacterModulesManager::Instance();
    const std::vector<ItemConfiguration*>& rewards = LevelManager::CurrentMap()->RewardItems();
    const int count = catalogue.ItemsPerChoice();
    _offers.Clear();

    int sum = 0;
    // With rewardIndex 6, three items per choice and eight rewards, only 6 and 7 are visited. Null
    // rewards are skipped, yet ListIndex stays the index among the map's rewards.
    for (int index = rewardIndex; index < rewardIndex + count && index < std::ssize(rewards); ++index) {
        if (!rewards[index])
            continue;
        _offers.AddCard(*_settings.EntryTemplate)
            .Initialize(ItemInstance(rewards[index]), {.PlayerIndex = PlayerIndex(),
                                                       .ListIndex = index,
                                                       .IsUpgrade = isUpgraded,
                                                       .IsItemSelection = true,
                                                       .Input = Input()});
        sum += ScrapWorth(catalogue.GetCosts(*rewards[index], false));
    }
    // Divides by the full count, not by the cards shown: worths of 12 and 18 with a count of 3
    // give 10. A count of 0 gives 0 instead of a division by zero.
    _averageValue = count > 0 ? sum / count : 0;

    if (PlayerManager::Instance()->GetPerkLevel(PerkType::ExtraItemSelection) == 0)
        _offers.Add(*_settings.LockedTemplate);
    _offers.Add(*_settings.LootScrapTemplate);
}

bool ItemSelectionController::CanClose() const {
    // A panel shown in frame 100 can be closed from frame 111 on.
    return IsOpen() && Clock::Frame() - _shownFrame > GuardFrames;
}

void ItemSelectionController::Close(int selection, bool isUpgraded) {
    if (!CanClose())
        return;
    // Must come before Hide, which clears this event's subscribers.
    OnItemSelected.Raise(selection, isUpgraded);
    Hide(false);
}

void ItemSelectionController::Hide(bool) {
    if (!CanClose())
        return;
    _build.Close();
    _offers.Clear();
    AbstractPanelController::Hide(false);
    _pause.End();

    // Raised after a pick and also when the panel is hidden without one, so it tells only that the
    // choice is over.
    OnChoiceEnded.Raise();
    OnItemSelected.Clear();
    OnChoiceEnded.Clear();
}

void ItemSelectionController::UpdateItems() {
    _build.Show(CurrentBuild(PlayerIndex()), {.PlayerIndex = PlayerIndex(), .ShowRecycle = true, .Input = Input()});
}

void ItemSelectionController::RecycledItem() {
    UpdateItems();
    for (OfferRow::Card* card : _offers.Cards())
        card->HandleOnPlayerChanged();
    _offers.SelectFirstCard();
}

void ItemSelectionController::SelectDefault() {
    // Without cards the focus goes to the last entry, which is the scrap, as LoadChoices adds it
    // last.
    if (_offers.Cards().empty())
        _offers.SelectAt(_offers.Count() - 1);
    else
        _offers.Cards().front()->Button().Select();
}

} // namespace halvorn
