/*
 * Ties buttons on screens to single actions. ButtonCommand's Wake subscribes the virtual Run to
 * the click of the UIButton on its own object, and each subclass supplies Run. Several actions are
 * public functions as well, so that other code can start them without a click.
 */
#include "hud/widgets/ScreenButtons.h"

#include "characters/CharacterModulesManager.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/assets/Fields.h"
#include "engine/base/Log.h"
#include "engine/platform/Platform.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/World.h"
#include "engine/ui/UIButton.h"
#include "horde/EntityManager.h"
#include "levels/run/LevelManager.h"
#include "menus/hub/InputTestUI.h"
#include "menus/tooltips/TooltipController.h"
#include "players/PlayerManager.h"

namespace halvorn {

void ButtonCommand::Wake() {
    if (UIButton* button = Owner().GetComponent<UIButton>())
        button->OnClick.Subscribe(this, &ButtonCommand::Run);
}

void OpenURL::Settings::Describe(Fields& fields) {
    FIELD(Url);
}

void OpenURL::Wake() {
    // This override replaces the base's Wake, so without this call no click would reach Run.
    ButtonCommand::Wake();
    if (_url.empty())
        Owner().SetActive(false);
}

void OpenURL::Open() const {
    if (_url.starts_with("http://") || _url.starts_with("https://"))
        Platform::Instance()->OpenUrl(_url);
    else
        Log::Error("\"{}\" is not the address of a web page", _url);
}

void QuitButton::Quit() {
    Platform::Instance()->RequestQuit();
}

void ReturnToMainMenu::Return() {
    // Where no EntityManager exists there is no level to give up, and the click does nothing.
    if (EntityManager* level = EntityManager::Instance())
        level->GameOver();
}

void TouchTestSwitch::Settings::Describe(Fields& fields) {
    FIELD(IsOn);
}

void TouchTestSwitch::Run() {
    if (TooltipController* tooltips = TooltipController::Instance())
        _isOn ? tooltips->EnableTouchTest() : tooltips->DisableTouchTest();
}

void DebugButton::Settings::Describe(Fields& fields) {
    FIELD(Command).Required();
}

void DebugButton::Run() {
    switch (_command) {
    case Command::ActivateDebugCharacter: return ActivateDebugCharacter();
    case Command::Randomize: return Randomize();
    case Command::SkipLevel: return SkipLevel();
    case Command::InputTest: return ToggleInputTest();
    }
}

void DebugButton::ActivateDebugCharacter() {
    CharacterModulesManager::Instance()->ForceSpecial();
    LevelManager::Instance()->NewGame();
}

void DebugButton::Randomize() {
    PlayerManager::Instance()->FirstPlayer().LoadRandom(PlayerManager::SaveData().Level);
}

void DebugButton::SkipLevel() {
    LevelManager& levels = *LevelManager::Instance();
    // A node that is already selected is kept. Otherwise node 0 is selected first, so that Victory
    // has a node to complete.
    if (LevelManager::SelectedNodeIndex() == LevelManager::NoSelection)
        levels.Select(0);
    levels.Victory();
}

void DebugButton::ToggleInputTest() {
    // Whether the overlay exists in the world is the only record of its state, so there is no flag
    // to keep in step when something else removes it.
    if (InputTestUI* shown = World::Instance()->FindComponent<InputTestUI>())
        shown->Owner().Destroy();
    else
        GetAsset<ObjectTemplate>("screens/hub/parts/input-test").Instantiate();
}

} // namespace halvorn
