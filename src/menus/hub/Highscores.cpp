/*
 * Turns the stored runs into a ranked list of buttons and reopens a run's results on a press.
 * Start creates an entry for each run with points, and the entry keeps a handle to that run for
 * the click. While a panel is open, the list stops blocking the pointer and its buttons are
 * disabled.
 */
#include "menus/hub/Highscores.h"

#include "core/loading/LoadingManager.h"
#include "engine/assets/Fields.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIGroup.h"
#include "engine/ui/UIText.h"
#include "menus/offers/ShopLootTreasureController.h"
#include "players/PlayerManager.h"

namespace halvorn {

void HighscoreUIController::Settings::Describe(Fields& fields) {
    FIELD(TextEntryTemplate).Required();
}

void HighscoreUIController::Start() {
    _rayCaster = Owner().GetComponent<UIGroup>();
    SceneObject& list = WidgetObject(Owner(), "Entries");
    // Only listed runs raise the rank, in stored order: points of 120, 0 and 80 give ranks 1 and
    // 2. It stays 0 without save data, which hides the object below.
    int rank = 0;
    if (PlayerManager::HasSaveData())
        for (PlayerData& run : PlayerManager::SaveData().HighScores)
            if (run.Points > 0)
                _settings.TextEntryTemplate->Instantiate(&list).GetComponent<HighscoreUIEntryController>()->Initialize(
                    run, ++rank);
    Owner().SetActive(rank > 0);
}

void HighscoreUIController::Update() {
    _rayCaster->SetBlocksPointer(AbstractPanelController::OpenCount() == 0);
}

void HighscoreUIEntryController::Initialize(PlayerData& playerData, int rank) {
    _playerData = playerData;
    Widget<UIText>(Owner(), "Rank").SetText(std::to_string(rank));
    Widget<UIText>(Owner(), "Points").SetText(std::to_string(playerData.Points));
}

void HighscoreUIEntryController::OnClick() const {
    // The handle can be empty, so it is tested before the run is used.
    if (!_playerData || LoadingManager::IsLoading() || AbstractPanelController::OpenCount() > 0)
        return;
    PlayerManager::SaveData().ReviewRun(*_playerData);
    // Set before ShowResults, so that the flag already holds when the results open.
    ShopLootTreasureController::Instance()->SetIsOldHighscoreScreen(true);
    ShopLootTreasureController::Instance()->ShowResults(/*isVictory=*/true);
}

void HighscoreUIEntryController::Wake() {
    _button = Owner().GetComponent<UIButton>();
    _button->OnClick.Subscribe(this, &HighscoreUIEntryController::OnClick);
}

void HighscoreUIEntryController::Update() {
    _button->SetEnabled(AbstractPanelController::OpenCount() == 0);
}

} // namespace halvorn
