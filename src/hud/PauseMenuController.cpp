#include "hud/PauseMenuController.h"

#include "core/loading/LoadingManager.h"
#include "core/settings/SettingsManager.h"
#include "core/shell/UpdateManager.h"
#include "engine/behaviour/BehaviourTree.h"
#include "engine/graphics/Graphics.h"
#include "engine/input/PlayerInput.h"
#include "engine/navigation/PathAgent.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIEventSystem.h"
#include "horde/EntityManager.h"
#include "players/BossController.h"
#include "players/PlayerController.h"
#include "players/PlayerManager.h"

namespace halvorn {
namespace {

PlayerInput* InputOf(const PlayerData& player) {
    return player.CurrentInstance() ? player.CurrentInstance()->PlayerInput() : nullptr;
}

void SetPaused(bool isPaused) {
    UpdateManager::Instance()->SetPaused(isPaused);
    Graphics::Instance()->SetCrowdsPaused(isPaused);
}

} // namespace

void PauseMenuController::Wake() {
    AbstractPanelController::Wake();
    Widget<UIButton>(Root(), "Resume").OnClick.Subscribe(this, [this] { Hide(false); });
    Widget<UIButton>(Root(), "Settings").OnClick.Subscribe(this, &PauseMenuController::ShowSettings);
    Widget<UIButton>(Root(), "GiveUp").OnClick.Subscribe(this, [this] { Hide(false); });
}

void PauseMenuController::Start() {
    LoadingManager::Instance()->OnSceneLoading.Subscribe(this, [this] {
        if (IsVisible())
            Hide(false);
    });
}

void PauseMenuController::Toggle() {
    // An open drop-down list has the first claim on the key.
    if (UIEventSystem::Instance()->HasPopup())
        return;
    if (_settingsPanel && _settingsPanel->IsVisible())
        _settingsPanel->Hide(false);
    else if (IsVisible())
        Hide(false);
    else
        Show();
}

void PauseMenuController::Show() {
    if (LoadingManager::IsLoading() || EntityManager::Instance()->IsGameOver() || UpdateManager::IsPaused())
        return;
    AbstractPanelController::Show();
    Root().SetActive(true);
    SetPaused(true);
    StopPlayers();
    StopBosses();
    PlayerManager::Instance()->UpdateCursor();
    if (NeedsSelection())
        SelectDefault();
}

void PauseMenuController::Hide(bool) {
    AbstractPanelController::Hide(false);
    SetPaused(false);
    StartBosses();
    StartPlayers();
    PlayerManager::Instance()->UpdateCursor();
}

void PauseMenuController::SelectDefault() {
    Widget<UIButton>(Root(), "Resume").Select();
}

void PauseMenuController::ShowSettings() {
    if (_settingsPanel)
        _settingsPanel->Show();
}

void PauseMenuController::StopPlayers() {
    for (const PlayerData* player : PlayerManager::Instance()->ActivePlayers()) {
        PlayerInput* input = InputOf(*player);
        // The first player's devices work the menu.
        if (input && player->IsFirst() && !SettingsManager::UseTouchUI())
            ResetPlayerInput(*input);
        else if (input)
            input->SetEnabled(false);
    }
}

void PauseMenuController::StartPlayers() {
    PlayerManager& players = *PlayerManager::Instance();
    for (const PlayerData* player : players.ActivePlayers())
        if (PlayerInput* input = InputOf(*player); input && !input->IsEnabled())
            input->SetEnabled(!player->IsFirst() || !SettingsManager::UseTouchUI());
    players.FixInput();
    if (PlayerInput* first = InputOf(players.FirstPlayer()))
        ResetPlayerInput(*first);
}

void PauseMenuController::StopBosses() {
    const PlayerManager& players = *PlayerManager::Instance();
    for (int index = 0; index < std::ssize(players.Bosses()); ++index) {
        const BossController* boss = players.FindBossRobot(index);
        if (!boss)
            continue;
        for (Component* part : std::array<Component*, 2>{boss->PathAgent(), boss->BehaviorTree()}) {
            if (part && part->IsEnabled()) {
                part->SetEnabled(false);
                _stoppedBossParts.emplace_back(part);
            }
        }
    }
}

void PauseMenuController::StartBosses() {
    for (const Handle<Component>& part : std::exchange(_stoppedBossParts, {}))
        if (part && !part->Owner().GetComponentInParent<BossController>()->IsDead())
            part->SetEnabled(true);
}

} // namespace halvorn
