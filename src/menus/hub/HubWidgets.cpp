/*
 * Ties scene objects to menu actions: two components subscribe to the button on their own object
 * in Wake, and a third switches its object off in the menu scene.
 */
#include "menus/hub/HubWidgets.h"

#include "core/loading/LoadingManager.h"
#include "engine/assets/Fields.h"
#include "engine/platform/Platform.h"
#include "engine/ui/UIButton.h"
#include "menus/MenuWidgets.h"
#include "menus/panels/AbstractPanelController.h"
#include "players/PlayerManager.h"

namespace halvorn {

void OpenPanelButton::Settings::Describe(Fields& fields) {
    FIELD(Panel).Required();
}

void OpenPanelButton::Wake() {
    Owner().GetComponent<UIButton>()->OnClick.Subscribe(this, &OpenPanelButton::Open);
}

void OpenPanelButton::Open() const {
    // The panel is looked up at each press, so Wake does not need it to exist yet.
    if (!LoadingManager::IsLoading())
        MenuWidget<AbstractPanelController>(*this, _settings.Panel).Show();
}

void ResetLocalPlayer::Reset() {
    // Progress is reset before the game is asked to quit.
    PlayerManager::Instance()->Reset();
    Platform::Instance()->RequestQuit();
}

void ResetLocalPlayer::Wake() {
    Owner().GetComponent<UIButton>()->OnClick.Subscribe(this, &ResetLocalPlayer::Reset);
}

void DisableInMainMenu::Start() {
    if (LoadingManager::InMainMenuScene())
        Owner().SetActive(false);
}

} // namespace halvorn
