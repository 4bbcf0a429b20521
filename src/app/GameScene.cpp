#include "app/Scenes.h"

#include "actions/ActionManager.h"
#include "actions/ActionSettings.h"
#include "app/Application.h"
#include "app/HudWiring.h"
#include "app/LevelWiring.h"
#include "app/RenderWiring.h"
#include "core/audio/PlaylistManager.h"
#include "core/shell/UpdateCaller.h"
#include "core/shell/UpdateManager.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneObject.h"
#include "horde/EntityManager.h"
#include "horde/HordeSettings.h"
#include "hud/PauseMenuController.h"
#include "levels/run/LevelManager.h"
#include "menus/settings/SettingsManagerUI.h"
#include "particles/ParticleManager.h"

namespace halvorn {
namespace {

/// The frame loop and what it drives, in the order of its update and late lists. The jobs of entities, particles and
/// actions form one chain, which the entities' late pass completes.
void AddSimulation(SceneObject& managers) {
    // First, because it sets the clock that the others stamp their times with.
    auto& loop = managers.AddComponent<UpdateManager>();

    auto& entities = managers.AddComponent<EntityManager>(GetAsset<HordeSettings>("scenes/horde"));
    entities.OnCombatStarted.Subscribe(PlaylistManager::Instance(), &PlaylistManager::HandleOnCombatStarted);
    entities.OnCombatEnded.Subscribe(PlaylistManager::Instance(), &PlaylistManager::HandleOnCombatEnded);
    loop.Add(entities);

    loop.Add(managers.AddComponent<ParticleManager>(GetAsset<ParticleSettings>("scenes/particles")));

    loop.Add(managers.AddComponent<ActionManager>(GetAsset<ActionSettings>("scenes/actions")));
    managers.AddComponent<ActionManagerEarlyUpdateCaller>();

    if (LevelManager::CurrentMap())
        AddLevel(managers, loop);

    loop.Add(AddAmbientTints(managers));

    // Last, so that the bosses' presses reach the next frame's jobs.
    loop.Add(managers.AddComponent<BehaviorManagerUpdateCaller>());
}

} // namespace

void BuildGameScene(const ApplicationOptions& options) {
    SceneObject& managers = SceneObject::Create("Managers");
    AddSimulation(managers);

    AddShaderGlobals(managers);

    SceneObject& rig = GetAsset<ObjectTemplate>("templates/camera-rig").Instantiate();
    PauseMenuController& pause = AddLevelHud(managers, rig);
    SceneObject& settings = GetAsset<ObjectTemplate>("screens/settings").Instantiate();
    pause.SetSettingsPanel(settings.GetComponentInChildren<SettingsManagerUI>());
    GetAsset<ObjectTemplate>("screens/offers/reward-choice").Instantiate();
    if (options.Developer)
        GetAsset<ObjectTemplate>("screens/debug").Instantiate();
}

} // namespace halvorn
