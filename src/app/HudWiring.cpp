/*
 * Builds the screens that lie over a level, and the tutorials of both level and menu. The overlay
 * draws on the camera found in the rig, so the rig must exist before `AddLevelHud` is called.
 */
#include "app/HudWiring.h"

#include "engine/assets/AssetCatalog.h"
#include "engine/graphics/Camera.h"
#include "engine/scene/ObjectTemplate.h"
#include "hud/ParticleUIManager.h"
#include "hud/PauseMenuController.h"
#include "hud/TutorialController.h"
#include "hud/overlay/OverlaySettings.h"
#include "hud/tutorial/TutorialScript.h"
#include "levels/floor/MapGenerator.h"

namespace halvorn {

PauseMenuController& AddLevelHud(SceneObject& managers, SceneObject& rig) {
    auto& overlay = managers.AddComponent<ParticleUIManager>(GetAsset<OverlaySettings>("scenes/overlay"),
                                                             Widget<Camera>(rig, "Main Camera"));
    // The generator exists only when a map is selected, and must have been added by now for the
    // overlay to be initialised through its event.
    if (MapGenerator* generator = MapGenerator::Instance())
        generator->OnOverlayInitializing.Subscribe(&overlay, &ParticleUIManager::Initialize);

    AddTutorial("scenes/tutorials/level");
    GetAsset<ObjectTemplate>("screens/level/announcements").Instantiate();
    // The template must contain a `PauseMenuController`, since the result is dereferenced
    // unchecked.
    return *GetAsset<ObjectTemplate>("screens/level/pause").Instantiate().GetComponentInChildren<PauseMenuController>();
}

TutorialController& AddTutorial(std::string_view script) {
    const TutorialScript& tutorial = GetAsset<TutorialScript>(script);
    return tutorial.Screen->Instantiate().AddComponent<TutorialController>(tutorial);
}

} // namespace halvorn
