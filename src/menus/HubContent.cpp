/*
 * Registers the component classes used by the hub screen, its stage and panels, and the settings
 * panel, each under a text name. The calls fall into blocks for map, stage, hub, perks and
 * settings, and each block is in alphabetical order. No state is kept here; the registry passed in
 * receives everything. Tooltips and offers are not part of it, as RegisterMenusContent adds those.
 */
#include "menus/HubContent.h"

#include "engine/assets/ContentTypes.h"
#include "menus/hub/CharacterSelectionController.h"
#include "menus/hub/ClosablePanel.h"
#include "menus/hub/FirstStartDifficultySelection.h"
#include "menus/hub/Highscores.h"
#include "menus/hub/HubWidgets.h"
#include "menus/hub/InputTestUI.h"
#include "menus/hub/MainMenuMenu.h"
#include "menus/map/EventPanelController.h"
#include "menus/map/MapController.h"
#include "menus/map/MapNodeController.h"
#include "menus/map/MapScroller.h"
#include "menus/map/StartButtonController.h"
#include "menus/perks/PerkEntryController.h"
#include "menus/perks/PerksController.h"
#include "menus/settings/InputSettingEntry.h"
#include "menus/settings/RebindActionUI.h"
#include "menus/settings/SettingWidgets.h"
#include "menus/settings/SettingsManagerUI.h"
#include "menus/stage/BossPortrait.h"
#include "menus/stage/EnemyHighlightController.h"
#include "menus/stage/EnemyHighlightManager.h"
#include "menus/stage/EnemyHighlightPanelController.h"
#include "menus/stage/MenuCharacterSpawnPoints.h"
#include "menus/stage/MenuFloorController.h"
#include "menus/stage/RotateCharacter.h"

namespace halvorn {

// The text name and the class are given separately, so the compiler does not notice when they
// drift apart. Renaming a class here leaves its string as it was, and whatever refers to the
// component by that string depends on it staying the same.
void RegisterHubContent(ContentTypes& types) {
    // Map panel. RowHighlighter has no header of its own name, so look for it among the shared
    // headers included above.
    types.AddComponent<EventPanelController>("EventPanelController");
    types.AddComponent<MapController>("MapController");
    types.AddComponent<MapNodeController>("MapNodeController");
    types.AddComponent<MapScroller>("MapScroller");
    types.AddComponent<RowHighlighter>("RowHighlighter");
    types.AddComponent<StartButtonController>("StartButtonController");

    // Stage behind the menus. DanceFloor likewise shares a header with another class.
    types.AddComponent<BossPortrait>("BossPortrait");
    types.AddComponent<DanceFloor>("DanceFloor");
    types.AddComponent<EnemyHighlightController>("EnemyHighlightController");
    types.AddComponent<EnemyHighlightManager>("EnemyHighlightManager");
    types.AddComponent<EnemyHighlightPanelController>("EnemyHighlightPanelController");
    types.AddComponent<MenuCharacterSpawnPoints>("MenuCharacterSpawnPoints");
    types.AddComponent<MenuFloorController>("MenuFloorController");
    types.AddComponent<RotateCharacter>("RotateCharacter");

    // Hub panels and buttons. Several small classes here, such as OpenPanelButton, have no header
    // named after them.
    types.AddComponent<CharacterSelectionController>("CharacterSelectionController");
    types.AddComponent<CharacterSelectionEntryController>("CharacterSelectionEntryController");
    types.AddComponent<ClosablePanel>("ClosablePanel");
    types.AddComponent<CreditsController>("CreditsController");
    types.AddComponent<DisableInMainMenu>("DisableInMainMenu");
    types.AddComponent<FirstStartDifficultySelection>("FirstStartDifficultySelection");
    types.AddComponent<HighscoreUIController>("HighscoreUIController");
    types.AddComponent<HighscoreUIEntryController>("HighscoreUIEntryController");
    types.AddComponent<InputTestUI>("InputTestUI");
    types.AddComponent<MainMenuMenu>("MainMenuMenu");
    types.AddComponent<OpenPanelButton>("OpenPanelButton");
    types.AddComponent<ResetLocalPlayer>("ResetLocalPlayer");

    // Perks panel: the entries, the points and the controller.
    types.AddComponent<PerkEntryController>("PerkEntryController");
    types.AddComponent<PerkPointsController>("PerkPointsController");
    types.AddComponent<PerksController>("PerksController");

    // Settings panel, including the rebinding of input.
    types.AddComponent<BloodColorController>("BloodColorController");
    types.AddComponent<InputSettingEntry>("InputSettingEntry");
    types.AddComponent<RebindActionUI>("RebindActionUI");
    types.AddComponent<SettingsManagerUI>("SettingsManagerUI");
    types.AddComponent<SliderValueController>("SliderValueController");
    types.AddComponent<UseBloodController>("UseBloodController");
}

} // namespace halvorn
