#include "hud/PauseMenuController.h"

#include "core/loading/LoadingManager.h"
#include "core/settings/SettingsManager.h"
#include "core/shell/UpdateManager.h"
#include "engine/input/PlayerInput.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIEventSystem.h"
#include "horde/EntityManager.h"
#include "hud/ParticleUIManager.h"
#include "menus/MenuInput.h"

#include <utility>

namespace halvorn {

void PauseMenuController::Wake() {
    AbstractPanelController::Wake();
    Widget<UIButton>(Root(), "Resume").OnClick.Subscribe(this, [this] { Hide(false); });
    Widget<UIButton>(Root(), "Settings").OnClick.Subscribe(this, &PauseMenuController::ShowSettings);
    Widget<UIButton>(Root(), "GiveUp").OnClick.Subscribe(this, [this] { Hide(false); });
    _panelHome = Widget<UIRect>(Root(), "PausePanel").AnchoredPosition();
}

void PauseMenuController::Start() {
    LoadingManager::Instance()->OnSceneLoading.Subscribe(this, [this] {
        if (IsVisible())
            Hide(false);
    });
}

void PauseMenuController::Update() {
    AbstractPanelController::Update();
    if (IsVisible())
        KeepPanelClearOfIcons();
}

void PauseMenuController::KeepPanelClearOfIcons() {
    UIRect& panel = Widget<UIRect>(Root(), "PausePanel");
    panel.SetAnchoredPosition(_panelHome);
    ParticleUIManager* overlay = ParticleUIManager::Instance();
    if (!overlay)
        return;
    // The panel's entrance slides it a little; the place it comes to rest is what must stay clear.
    const Vec2 sliding = std::exchange(panel.Animated().Offset, Vec2(0));
    const Rect resting = panel.WorldRect();
    panel.Animated().Offset = sliding;
    const Vec2 shift(0, overlay->ShiftBetweenIcons(resting));
    if (shift.y != 0)
        panel.SetWorldPosition(panel.WorldPosition() + shift);
    overlay->RecordPanelArea({resting.Min + shift, resting.Max + shift});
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
    _pause.Begin();
    if (NeedsSelection())
        SelectDefault();
}

void PauseMenuController::Hide(bool) {
    AbstractPanelController::Hide(false);
    _pause.End();
    // The touch that closed the menu would otherwise reach the sticks beneath it: the first player's controls come
    // back two frames later, as with every other device.
    if (PlayerInput* first = InputOfActivePlayer(0); first && SettingsManager::UseTouchUI()) {
        first->SetEnabled(false);
        ResetPlayerInput(*first);
    }
}

void PauseMenuController::SelectDefault() {
    Widget<UIButton>(Root(), "Resume").Select();
}

void PauseMenuController::ShowSettings() {
    if (_settingsPanel)
        _settingsPanel->Show();
}

} // namespace halvorn
