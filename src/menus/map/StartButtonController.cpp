/*
 * Drives the map's start button, through which the selected node's event, offers or fight begins.
 * Start hooks up the click, the changes of selection and the hiding of the event panel, then
 * launches Resume, which waits for the asset catalogue before it shows stored results or enters an
 * already selected node again. A click and that resumption both go through Apply, whose flag
 * decides whether the saved offers and the reroll count survive. The selected node is read from
 * the LevelManager each time, and the offers live in the save data.
 */
#include "menus/map/StartButtonController.h"

#include "core/loading/LoadingManager.h"
#include "engine/assets/Fields.h"
#include "engine/graphics/Texture.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "levels/run/LevelManager.h"
#include "menus/MenuWidgets.h"
#include "menus/map/EventPanelController.h"
#include "menus/map/MapController.h"
#include "menus/offers/ShopLootTreasureController.h"
#include "players/PlayerManager.h"

namespace halvorn {
namespace {

/// Seconds in which the button shows that the level is starting.
constexpr float StartDelay = 1;
/// The other screens have started by then.
constexpr int ResumeFrames = 2;
constexpr char EventPanel[] = "EventPanel";

/// An offer that was taken still counts.
bool HasSavedOffers() {
    const SaveData& save = PlayerManager::SaveData();
    return !save.SelectionsCharacterModules.empty() || !save.SelectionsItems.empty();
}

// The upgrade list is rolled for slot 0 only, because ShopLootTreasureController rolls a new one
// whenever the turn passes on. Node types that are not named here, fights among them, get the loot
// list.
void RollOffers(const MapNode& node) {
    PlayerManager& players = *PlayerManager::Instance();
    switch (node.NodeType) {
    case MapNodeType::Shop: return players.CreateShopList(node.WasEvent, /*isFirstTime=*/node.Level == 0);
    case MapNodeType::Treasure: return players.CreateTreasureList(node.WasEvent);
    case MapNodeType::Upgrade: return players.CreateUpgradeList(0);
    default: return players.CreateLootList();
    }
}

} // namespace

void StartButtonController::Settings::Describe(Fields& fields) {
    FIELD(StartLevelSprite).Required();
}

void StartButtonController::Apply(bool isReopeningLastSession) {
    MapNode* node = LevelManager::Instance()->SelectedMapNode();
    if (!node)
        return;
    node->Select();
    if (!isReopeningLastSession)
        PlayerManager::SaveData().RerollCount = 0;

    // An event returns before anything is rolled. Once its panel hides, the map is rebuilt and the
    // node can be entered again under its new type.
    if (node->NodeType == MapNodeType::Event) {
        PlayerManager::Instance()->Save();
        MenuWidget<EventPanelController>(*this, EventPanel).Show();
        return;
    }
    // A fight's loot is rolled before the fight, so that restarting the game cannot roll it again.
    const bool keepsOffers = isReopeningLastSession || node->IsBossDefeated;
    // A fresh click on a shop rolls even if older offers are still saved. A reopened node, or one
    // whose boss is defeated, rolls only when both saved lists are empty.
    if (!keepsOffers || !HasSavedOffers())
        RollOffers(*node);
    if (node->IsSpecialNode() || node->IsBossDefeated)
        ShopLootTreasureController::Instance()->Show();
    else
        StartFight(isReopeningLastSession ? 0 : StartDelay);
}

void StartButtonController::Start() {
    _button = Owner().GetComponent<UIButton>();
    _button->OnClick.Subscribe(this, [this] { Apply(false); });
    LevelManager::Instance()->OnSelectionChanged.Subscribe(this, &StartButtonController::HandleOnSelectionChanged);
    MenuWidget<EventPanelController>(*this, EventPanel)
        .OnHide.Subscribe(this, &StartButtonController::HandleOnEventPanelHidden);
    // Called once by hand, so that the button also matches a selection made before the
    // subscription.
    HandleOnSelectionChanged();
    StartRoutine(this, Resume());
}

Routine StartButtonController::Resume() {
    co_await WaitFrames(ResumeFrames);
    // Offers can be neither rolled nor shown before the catalogue is ready.
    while (!LoadingManager::AreAssetCatalogAssetsLoaded())
        co_await NextFrame();
    const SaveData& save = PlayerManager::SaveData();
    const MapNode* node = LevelManager::Instance()->SelectedMapNode();
    // Stored results go first: while there are any, a selected node is not entered.
    if (save.PreviousPlayerDatas())
        ShopLootTreasureController::Instance()->ShowResults(save.WasVictory());
    else if (node && node->IsSelected)
        Apply(true);
}

void StartButtonController::StartFight(float delay) {
    _button->SetInteractable(false);
    // The button is disabled against a second press, but borrows the highlighted colour so that it
    // does not look unavailable during the delay.
    _button->StateColors().Disabled = _button->StateColors().Highlighted;
    Owner().GetComponent<UIImage>()->SetSprite(_settings.StartLevelSprite);
    MapController::Instance()->DisableToggles();
    LoadingManager::Instance()->LoadScene(SceneType::Game, /*showLoadingScreen=*/true, /*isReload=*/false, delay,
                                          /*force=*/true);
}

void StartButtonController::HandleOnSelectionChanged() {
    const MapNode* node = LevelManager::Instance()->SelectedMapNode();
    _button->SetInteractable(node != nullptr);

    auto& icon = Widget<UIImage>(Owner(), "Icon");
    icon.Owner().SetActive(node != nullptr);
    if (node)
        icon.SetSprite(MapController::Instance()->NodeSprite(node->NodeType));

    const std::string_view shown = node ? EnumName(node->NodeType) : "Unselected";
    for (SceneObject* caption : WidgetObject(Owner(), "Captions").Children())
        caption->SetActive(caption->Name() == shown);
}

void StartButtonController::HandleOnEventPanelHidden() {
    // The node has another type now.
    MapController::Instance()->CreateMap();
    // The selection may be the same as before, so the icon and caption are refreshed here for the
    // new type.
    HandleOnSelectionChanged();
}

} // namespace halvorn
