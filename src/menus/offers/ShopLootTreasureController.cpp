/*
 * Shows either the selected node's offers or the results of a finished run, one player at a time.
 * Show and ShowResults dress the panel and hand over to SetupForPlayer, which runs again for each
 * turn and fills in offers or results. A taken offer leaves a shop open but ends the turn anywhere
 * else, and after the last turn the panel closes. Configurations met on the way are collected in
 * _initializedCollectables, and Cleanup releases those that no kept build owns.
 */
#include "menus/offers/ShopLootTreasureController.h"

#include "engine/assets/Fields.h"
#include "engine/audio/AudioMixer.h"
#include "engine/input/PlayerInput.h"
#include "levels/run/LevelManager.h"
#include "menus/cards/ShopLootTreasureEntryController.h"
#include "menus/panels/RunMapSource.h"
#include "players/PlayerManager.h"

#include <algorithm>

namespace halvorn {
namespace {

/// A shop's row is filled up to this, and upgrades can be rerolled only from here on.
constexpr int FullRow = 4;
constexpr float VictoryVolume = 0.5f;

int PlayerCount() {
    return static_cast<int>(PlayerManager::Instance()->ActivePlayers().size());
}

const MapNode* SelectedNode() {
    return LevelManager::Instance()->SelectedMapNode();
}

bool IsAt(MapNodeType type) {
    return SelectedNode() && SelectedNode()->NodeType == type;
}

void PlayNodeSound() {
    if (const RunMapSource* map = RunMapSource::Current())
        map->PlaySound();
}

// A bare configuration does not say whether it is a module or an item, so its GUID is looked up as
// both.
bool Holds(const PlayerData& build, const AbstractCollectableConfiguration& configuration) {
    return build.Owns(CharacterModuleInstance(configuration.GUID())) || build.Owns(ItemInstance(configuration.GUID()));
}

} // namespace

void ShopLootTreasureController::Settings::Describe(Fields& fields) {
    AbstractPanelController::Settings::Describe(fields);
    FIELD(Captions);
    FIELD(CaptionGameOver);
    FIELD(CaptionVictory);
    FIELD(CaptionHighscore);
    FIELD(EntryTemplate).Required();
    FIELD(RerollEntryTemplate).Required();
    FIELD(EmptyEntryTemplate).Required();
    FIELD(LootScrapTemplate).Required();
    FIELD(BackgroundColorShop);
    FIELD(BackgroundColorUpgrade);
    FIELD(BackgroundColorLoot);
    FIELD(BackgroundColorGameOver);
    FIELD(BackgroundColorVictory);
}

void ShopLootTreasureController::Wake() {
    AbstractPanelController::Wake();
    _closeButton->OnClick.Subscribe(this, &ShopLootTreasureController::HandleOnCloseClicked);
    _nextButton->OnClick.Subscribe(this, &ShopLootTreasureController::HandleOnNextClicked);
    _newGameButton->OnClick.Subscribe(this, &ShopLootTreasureController::HandleOnStartNewClicked);
}

void ShopLootTreasureController::Show() {
    if (!SelectedNode())
        return;
    AbstractPanelController::Show();
    const MapNodeType type = SelectedNode()->NodeType;
    const bool isShop = type == MapNodeType::Shop;
    // Captions is indexed by node type, so it needs an entry for each type whose offers can be
    // shown.
    _caption->SetText(_settings.Captions[ToIndex(type)]);
    _background->SetColor(isShop                         ? _settings.BackgroundColorShop
                          : type == MapNodeType::Upgrade ? _settings.BackgroundColorUpgrade
                                                         : _settings.BackgroundColorLoot);
    _frameWithButton.SetShown(isShop);
    _frameWithoutButton.SetShown(!isShop);
    _chooseOneText.SetShown(!isShop);
    _victoryConfettis.SetShown(false);
    _gameOverFlames.SetShown(false);

    SetPlayerIndex(0);
    SetupForPlayer();
}

void ShopLootTreasureController::ShowResults(bool isVictory) {
    // The steps below dereference the stored players, so nothing may open without results.
    if (!HasResults())
        return;
    AbstractPanelController::Show();
    const SaveData& save = PlayerManager::SaveData();
    // An old high score screen gets its own caption and goes without confetti, flames, sound and
    // scrap.
    const bool isFresh = !_isOldHighScoreScreen;
    _caption->SetText(!isFresh    ? _settings.CaptionHighscore
                      : isVictory ? _settings.CaptionVictory
                                  : _settings.CaptionGameOver);
    _background->SetColor(isVictory ? _settings.BackgroundColorVictory : _settings.BackgroundColorGameOver);
    _frameWithButton.SetShown(false);
    _frameWithoutButton.SetShown(false);
    _chooseOneText.SetShown(false);
    _victoryConfettis.SetShown(isFresh && isVictory);
    _gameOverFlames.SetShown(isFresh && !isVictory);
    _shownRun = {.IsVictory = isVictory, .Scrap = isFresh ? std::optional(save.PreviousScrap()) : std::nullopt};

    LoadPreviousBuilds();
    SetPlayerIndex(0);
    SetupForPlayer();
    if (isFresh && isVictory)
        AudioMixer::Instance()->Play("victory", {.Volume = VictoryVolume});
}

void ShopLootTreasureController::LoadPreviousBuilds() {
    for (PlayerData& build : *PlayerManager::SaveData().PreviousPlayerDatas()) {
        // Also true for a build with no equipment, since all_of holds for an empty range. Such a
        // build is skipped like one with unusable pieces only.
        if (std::ranges::all_of(build.Equipment(), &AbstractInstance::IsZombieConfig))
            continue;
        build.Initialize();
        for (const CharacterModuleInstance& module : build.Equipment())
            Remember(module);
        for (const ItemInstance& item : build.Items())
            Remember(item);
    }
}

void ShopLootTreasureController::Hide(bool isVictory) {
    // The watch stops first, so that no change to the build redraws cards while they are being
    // taken down.
    _watch.Stop();
    _offers.Clear();
    _build.Close();
    AbstractPanelController::Hide(isVictory);
    Cleanup(true);
}

int ShopLootTreasureController::PlayerSlot() const {
    const std::vector<PlayerData*>& players = PlayerManager::Instance()->ActivePlayers();
    // PlayerIndex counts turns, while the result is a save slot: with active players in slots 0
    // and 2, turn 1 gives slot 2. Without active players it is 0.
    return PlayerIndex() < PlayerCount() ? players[PlayerIndex()]->Index() : 0;
}

bool ShopLootTreasureController::IsLastTurn() const {
    // An old high score has a single turn. With no active players the test reads 0 >= -1, so the
    // first turn is also the last.
    return _isOldHighScoreScreen || PlayerIndex() >= PlayerCount() - 1;
}

void ShopLootTreasureController::SetupForPlayer() {
    // Results and offers exclude each other, and each turn switches all the parts again, so
    // nothing depends on what the previous turn showed.
    const bool hasResults = HasResults();
    ShowTurn();
    UpdateEquipmentAndItems();
    _results.SetShown(hasResults);
    _scrap.SetShown(!hasResults);
    EntryRoot().SetActive(!hasResults);
    if (hasResults) {
        _watch.Stop();
        _results->LoadResults(_shownRun, ShownBuild(PlayerSlot()));
    } else {
        // A change to the build redraws only the player's own pieces. The offers stay as they are,
        // so the focus on them is not lost.
        _watch.Follow(CurrentBuild(PlayerSlot()), [this](AbstractPlayerData&) { UpdateEquipmentAndItems(); });
        LoadSelection();
    }
    _playerStats->Initialize(PlayerSlot());
    // The cards' tooltips are placed by the layout, and the focus may open one at once.
    GetRect().RebuildLayout();
    if (NeedsSelection())
        SelectDefault();
}

// Exactly one of the three buttons shows. With two players and fresh results, turn 0 has the next
// button and turn 1 the new game button; with offers, turn 1 has the close button instead.
void ShopLootTreasureController::ShowTurn() {
    const bool endsRun = HasResults() && !_isOldHighScoreScreen;
    _playerContainer.SetShown(PlayerCount() > 1 && !_isOldHighScoreScreen);
    _playerIndexLabel->SetText(std::to_string(PlayerIndex() + 1));
    _nextButton.SetShown(!IsLastTurn());
    _closeButton.SetShown(IsLastTurn() && !endsRun);
    _newGameButton.SetShown(IsLastTurn() && endsRun);
}

void ShopLootTreasureController::UpdateEquipmentAndItems() {
    _build.Show(ShownBuild(PlayerSlot()), {.PlayerIndex = PlayerSlot(),
                                           .IsShop = IsAt(MapNodeType::Shop),
                                           .ShowRecycle = !IsAt(MapNodeType::Upgrade),
                                           .Input = Input()});
}

void ShopLootTreasureController::LoadSelection() {
    // Cleared before the node is checked, so old entries go even when there is nothing to put in
    // their place.
    _offers.Clear();
    const MapNode* node = SelectedNode();
    if (!node)
        return;
    const CardContext context{.PlayerIndex = PlayerSlot(),
                              .IsShop = node->NodeType == MapNodeType::Shop,
                              .IsUpgrade = node->NodeType == MapNodeType::Upgrade,
                              .IsEvent = node->WasEvent,
                              .Input = Input()};
    AddOffers(PlayerManager::SaveData().SelectionsCharacterModules, context);
    AddOffers(PlayerManager::SaveData().SelectionsItems, context);
    AddEntriesBesideOffers(node->NodeType);
}

template <class Piece>
void ShopLootTreasureController::AddOffers(std::vector<Piece>& offers, CardContext context) {
    // The context is a copy, so counting in it does not disturb the caller's, and each list starts
    // again at 0. ListIndex is the position in the saved list, unusable offers included.
    for (context.ListIndex = 0; context.ListIndex < std::ssize(offers); ++context.ListIndex) {
        Piece& offer = offers[context.ListIndex];
        if (offer.IsZombieConfig() || !offer.Initialize()) {
            // A placeholder keeps the place, so the offers behind it do not move up.
            _offers.Add(*_settings.EmptyEntryTemplate);
            continue;
        }
        Remember(offer);
        // Counts cards across both lists and leaves out placeholders. After two module cards the
        // first item card gets 2, the index by which FindItemToUpgrade finds it in Cards().
        const auto cardIndex = static_cast<int>(_offers.Cards().size());
        OfferRow::Card& card = _offers.AddCard(*_settings.EntryTemplate);
        card.Initialize(offer, context);
        if constexpr (std::is_same_v<Piece, ItemInstance>)
            card.ButtonController().SetPeakItemIndex(cardIndex);
    }
}

void ShopLootTreasureController::AddEntriesBesideOffers(MapNodeType nodeType) {
    const auto cardCount = std::ssize(_offers.Cards());
    if (nodeType == MapNodeType::Shop) {
        // Count includes placeholders: three entries get one more, and the reroll then stands
        // fifth.
        while (_offers.Count() < FullRow)
            _offers.Add(*_settings.EmptyEntryTemplate);
        _offers.AddReroll(*_settings.RerollEntryTemplate, false);
    } else if (nodeType != MapNodeType::Upgrade || cardCount == 0) {
        // Reached by loot and treasure, and by an upgrade node with no cards. One to three upgrade
        // cards get nothing beside them; four or more get a reroll unless HideRefresh forbids it.
        _offers.Add(*_settings.LootScrapTemplate);
    } else if (cardCount >= FullRow && !PlayerManager::Instance()->HideRefresh()) {
        _offers.AddReroll(*_settings.RerollEntryTemplate, true);
    }
}

void ShopLootTreasureController::HandleOnOfferTaken(const ShopLootTreasureEntryController& card, bool armedAHand) {
    // Outside a shop a player takes one offer only, so the turn passes on or the panel closes.
    if (!IsAt(MapNodeType::Shop)) {
        if (IsLastTurn())
            HandleOnCloseClicked();
        else
            HandleOnNextClicked();
        return;
    }
    PlayerManager::Instance()->Save();
    // Worked out before LoadSelection, which deletes the card that is passed in. A place is only a
    // number and outlives the rebuild.
    const int place = _offers.PlaceAfterTaking(card);
    if (armedAHand)
        LoadSelection();
    if (!_offers.SelectAt(place))
        SelectDefault();
}

void ShopLootTreasureController::HandleOnNextClicked() {
    if (IsLastTurn())
        return;
    _build.Close();
    PlayNodeSound();
    SetPlayerIndex(PlayerIndex() + 1);
    _playerHighlightAnimation->Play();
    // Runs between two turns: what the last player was offered and nobody took is released before
    // the next player's pieces are collected.
    Cleanup(false);
    // Upgrades are rolled for each player, and only after the index has moved on, so that
    // PlayerSlot names the new one. Other nodes go on with the same saved lists.
    if (!HasResults() && IsAt(MapNodeType::Upgrade))
        PlayerManager::Instance()->CreateUpgradeList(PlayerSlot());
    SetupForPlayer();
}

void ShopLootTreasureController::HandleOnCloseClicked() {
    SaveData& save = PlayerManager::SaveData();
    save.ReleasePreviousPlayers();
    PlayNodeSound();
    // Reads the flag and resets it in one step: closing offers hides with true, closing an old
    // high score with false.
    Hide(!std::exchange(_isOldHighScoreScreen, false));
    save.UpdateTrophyLeg();
}

void ShopLootTreasureController::HandleOnStartNewClicked() {
    PlayerManager& players = *PlayerManager::Instance();
    PlayerManager::SaveData().ReleasePreviousPlayers();
    players.SetBosses({});
    // Makes every counter show the new run's scrap.
    players.UseScrap(0);
    Hide(false);
}

void ShopLootTreasureController::SelectDefault() {
    // The cards are passed over while results are up, because their root is hidden then.
    if (!HasResults() && _offers.SelectFirstCard())
        return;
    for (const LayoutPart<UIButton>* button : {&_closeButton, &_nextButton, &_newGameButton})
        if (button->IsShown())
            return (*button)->Select();
}

void ShopLootTreasureController::SelectReroll() {
    if (!_offers.SelectReroll())
        SelectDefault();
}

void ShopLootTreasureController::SelectItem(int index) {
    if (const EquipmentEntryController* card = HasResults() ? nullptr : _build.NearestItem(index))
        card->Button().Select();
    else
        _closeButton->Select();
}

// The index has several meanings: an equipment type for a module, a card index for an item
// upgrade, and nothing for a new item, which takes the first free slot.
void ShopLootTreasureController::Peak(int index, bool isEnabled, bool isItem, bool isUpdate) {
    // Ending an item's preview resets every lit card instead of searching by index, so it also
    // works when that search would now find another slot.
    if (isItem && !isEnabled) {
        for (EquipmentEntryController* card : _build.Items())
            if (card->IsPeakEnabled())
                card->Peak(false);
        return;
    }
    EquipmentEntryController* card = !isItem    ? _build.Module(static_cast<EquipmentType>(index))
                                     : isUpdate ? FindItemToUpgrade(index)
                                                : FindFreeItemSlot();
    // With no free slot, or no item left to upgrade, there is no card and nothing is previewed.
    if (card)
        card->Peak(isEnabled);
}

EquipmentEntryController* ShopLootTreasureController::FindFreeItemSlot() const {
    for (EquipmentEntryController* card : _build.Items())
        if (!card->IsFilled())
            return card;
    return nullptr;
}

EquipmentEntryController* ShopLootTreasureController::FindItemToUpgrade(int cardIndex) const {
    // The index must be that of an existing card, since at() throws otherwise.
    const std::string& offered = _offers.Cards().at(cardIndex)->ItemInstance().GUID();
    for (EquipmentEntryController* card : _build.Items())
        if (card->ItemInstance().GUID() == offered && !card->ItemInstance().IsUpgraded())
            return card;
    return nullptr;
}

void ShopLootTreasureController::Remember(const AbstractInstance& piece) {
    if (piece.Collectable())
        _initializedCollectables.push_back(piece.Collectable());
}

void ShopLootTreasureController::Cleanup(bool forceKeepCurrent) {
    const SaveData& save = PlayerManager::SaveData();
    // Between turns of a results screen the stored players' pieces must stay, as the next turn
    // shows them. Hide forces the current builds, because the stored players may have been
    // released by then.
    const SaveData::PlayerSlots& builds =
        forceKeepCurrent || !HasResults() ? save.PlayerDatas : *save.PreviousPlayerDatas();
    // The exchange empties the list as the loop begins, so no entry is judged again in a later
    // cleanup.
    for (AbstractCollectableConfiguration* configuration : std::exchange(_initializedCollectables, {}))
        if (std::ranges::none_of(builds, [&](const PlayerData& build) { return Holds(build, *configuration); }))
            configuration->Release();
}

} // namespace halvorn
