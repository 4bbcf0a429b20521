/*
 * Ties the hub's menu to player input and ends that when another scene starts to load. Start hooks
 * up the button, the two opening actions and the loading event. The actions and the touch back key
 * both lead to HandleOnMainMenuCancelClicked, which decides whether Show may run. The action
 * subscriptions are made in Start alone, so once OnDisable has dropped them, enabling the
 * component does not bring them back.
 */
#include "menus/hub/MainMenuMenu.h"

#include "core/loading/LoadingManager.h"
#include "core/settings/SettingsManager.h"
#include "engine/assets/Fields.h"
#include "engine/input/InputSystem.h"
#include "engine/input/PlayerInput.h"
#include "engine/platform/Platform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIEventSystem.h"
#include "hud/TutorialController.h"
#include "players/PlayerManager.h"

namespace halvorn {

void MainMenuMenu::Settings::Describe(Fields& fields) {
    ClosablePanel::Settings::Describe(fields);
    FIELD(CommunityLink);
}

void MainMenuMenu::Show() {
    if (TutorialController* tutorial = TutorialController::Instance())
        tutorial->HideIfActive();
    ClosablePanel::Show();
}

void MainMenuMenu::Start() {
    ClosablePanel::Start();
    auto& community = Widget<UIButton>(Root(), "Community");
    community.Owner().SetActive(!_communityLink.empty());
    community.OnClick.Subscribe(this, &MainMenuMenu::HandleOnCommunityClicked);

    // Without an input the list stays empty, and the loop below subscribes nothing.
    if (PlayerInput* input = Input())
        _openingActions = {input->FindAction(Constants::ActionMap_UI, Constants::Action_Cancel),
                           input->FindAction(Constants::ActionMap_Gameplay, Constants::Action_Menu)};
    for (const Handle<InputAction>& action : _openingActions)
        action->OnStarted.Subscribe(this, &MainMenuMenu::HandleOnMainMenuCancelClicked);
    LoadingManager::Instance()->OnScenePreloading.Subscribe(this, &MainMenuMenu::HandleOnScenePreloading);
}

void MainMenuMenu::Update() {
    // A phone's back key arrives as the keyboard's escape key.
    const bool isBackPressed =
        SettingsManager::UseTouchUI() && InputSystem::Instance()->WasPressedThisFrame(Control::Escape);
    // The base update is skipped in a frame whose press goes to the opening handler, even if that
    // handler then declines.
    if (isBackPressed && OpenCount() == 0 && !PlayerManager::SaveData().PreviousPlayerDatas())
        HandleOnMainMenuCancelClicked();
    else
        ClosablePanel::Update();
}

void MainMenuMenu::OnDisable() {
    StopOpening();
    ClosablePanel::OnDisable();
}

void MainMenuMenu::StopOpening() {
    // The exchange empties the member before the loop, so a second call finds nothing to
    // unsubscribe.
    for (const Handle<InputAction>& action : std::exchange(_openingActions, {}))
        if (action)
            action->OnStarted.Unsubscribe(this);
}

void MainMenuMenu::HandleOnMainMenuCancelClicked() {
    // The actions arrive here without passing Update's test, so the open count has to be checked
    // again.
    if (OpenCount() == 0 && !LoadingManager::IsLoading() && !UIEventSystem::Instance()->IsPressConsumed())
        Show();
}

void MainMenuMenu::HandleOnCommunityClicked() const {
    Platform::Instance()->OpenUrl(_communityLink);
}

void MainMenuMenu::HandleOnScenePreloading() {
    LoadingManager::Instance()->OnScenePreloading.Unsubscribe(this);
    SetEnabled(false);
}

} // namespace halvorn
