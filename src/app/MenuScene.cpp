/*
 * Builds the menu scene: managers, shader globals and particles first, then the stage, the screens
 * and, for developers, the debug screen. `AddScreens` puts the screens below one object and then
 * ties the tutorial to the hub and the map.
 */
#include "app/Scenes.h"

#include "app/Application.h"
#include "app/HudWiring.h"
#include "app/RenderWiring.h"
#include "control/MainMenuInput.h"
#include "core/shell/UpdateManager.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/input/PlayerInput.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneObject.h"
#include "hud/TutorialController.h"
#include "menus/hub/MainMenuMenu.h"
#include "menus/map/MapController.h"
#include "particles/ParticleManager.h"

namespace halvorn {
namespace {

/// All screens hang below one object, whose input component they share.
void AddScreens() {
    SceneObject& menu = SceneObject::Create("Menu");
    // One `PlayerInput` is made here and handed to both helpers, so it must be added before them.
    auto& input = menu.AddComponent<PlayerInput>(GetAsset<InputActionAsset>("input/player-controls"));
    menu.AddComponent<MainMenuPlayerInputController>(input);
    menu.AddComponent<MainMenuCursorHelper>(input);

    for (const char* screen :
         {"screens/hub/screen", "screens/offers/panel", "screens/hub/panels", "screens/settings", "screens/tooltip"})
        GetAsset<ObjectTemplate>(screen).Instantiate(&menu);

    TutorialController& tutorial = AddTutorial("scenes/tutorials/menu");
    // The hub's instance is read once, at this point, so the screens above must be made first. The
    // map's is looked up anew at each refresh.
    tutorial.SetHubMenu(MainMenuMenu::Instance());
    tutorial.RefreshMap = [] { MapController::Instance()->Refresh(); };
}

} // namespace

void BuildMenuScene(const ApplicationOptions& options) {
    SceneObject& managers = SceneObject::Create("Managers");
    // First, because it sets the clock that the others stamp their times with.
    [[maybe_unused]] auto& loop = managers.AddComponent<UpdateManager>();

    AddShaderGlobals(managers, "scenes/menu-colors");

    // Unlike in the game scene, the particle manager is not added to the loop's list here.
    managers.AddComponent<ParticleManager>(GetAsset<ParticleSettings>("scenes/particles"));

    GetAsset<ObjectTemplate>("templates/stage").Instantiate();
    AddScreens();
    if (options.Developer)
        GetAsset<ObjectTemplate>("screens/debug").Instantiate();
}

} // namespace halvorn
