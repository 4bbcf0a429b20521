/*
 * Builds the first scene: the managers under one root, then the start-up screen with the component
 * that carries on the loading. The managers are linked here through callbacks and events, so that
 * the core ones need not know the level or tutorial code.
 */
#include "app/Scenes.h"

#include "characters/CharacterFactory.h"
#include "characters/CharacterFactorySettings.h"
#include "characters/CharacterModulesManager.h"
#include "characters/catalogue/CatalogueSettings.h"
#include "core/audio/AudioManager.h"
#include "core/audio/PlaylistManager.h"
#include "core/loading/LoadingManager.h"
#include "core/loading/LoadingScreen.h"
#include "core/loading/StartUp.h"
#include "core/settings/SettingsManager.h"
#include "core/shell/PersistentManagers.h"
#include "data/maps/MapConfiguration.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/input/InputActionAsset.h"
#include "engine/platform/Platform.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/ui/UIImage.h"
#include "hud/HintsManager.h"
#include "hud/TutorialController.h"
#include "levels/run/LevelManager.h"
#include "levels/run/LevelSettings.h"
#include "menus/UIColors.h"
#include "players/InputsManager.h"
#include "players/PlayerManager.h"
#include "players/PlayerSettings.h"

namespace halvorn {
namespace {

// Gives nothing while no map is selected, so a caller can tell that from material index 0.
std::optional<int> CurrentFloorMaterial() {
    const MapConfiguration* map = LevelManager::CurrentMap();
    return map ? std::optional(ToIndex(map->MaterialType())) : std::nullopt;
}

/// In the order they are initialised: each may rely on those above it.
void AddPersistentManagers() {
    SceneObject& root = SceneObject::Create("PersistentManagers");
    auto& managers = root.AddComponent<PersistentManagers>();
    // Made before the managers, because `LoadingManager` takes its `LoadingScreen` component on
    // construction.
    SceneObject& loadingScreen = GetAsset<ObjectTemplate>("screens/loading/screen").Instantiate(&root);

    managers.Add<SettingsManager>(GetAsset<SettingRanges>("scenes/settings"));
    // Fills the hooks as soon as the loading manager exists. They look up their managers when
    // called, so those added further down need not exist yet.
    WireLoadHooks(managers.Add<LoadingManager>(loadingScreen.GetComponent<LoadingScreen>()).Hooks());
    // Stores the function itself, not its result, so the material follows the map that is current
    // when it is asked for.
    managers.Add<AudioManager>(GetAsset<AudioSettings>("scenes/audio")).CurrentFloorMaterial = CurrentFloorMaterial;
    auto& playlists = managers.Add<PlaylistManager>(GetAsset<PlaylistSettings>("scenes/playlists"));
    Platform::Instance()->OnFocusChanged.Subscribe(&playlists, &PlaylistManager::HandleOnApplicationFocus);

    auto& catalogue = managers.Add<CharacterModulesManager>(GetAsset<CatalogueSettings>("scenes/catalogue"));
    // Also stored as a function, so the answer is that of the moment of asking.
    catalogue.IsTutorialRunning = TutorialController::IsRunning;
    managers.Add<CharacterFactory>(GetAsset<CharacterFactorySettings>("scenes/characters"));
    managers.Add<InputsManager>(GetAsset<InputActionAsset>("input/player-controls"));
    managers.Add<PlayerManager>(GetAsset<PlayerSettings>("scenes/players"));
    managers.Add<LevelManager>(GetAsset<LevelSettings>("scenes/levels/run"));
    managers.Add<HintsManager>(GetAsset<HintSettings>("scenes/hints"));

    managers.Add<UIColors>(GetAsset<UIColorSettings>("scenes/ui-colors"));
}

} // namespace

void BuildInitScene() {
    // The managers come first, so that they exist when `LoadInitScene` is added.
    AddPersistentManagers();
    SceneObject& startUp = GetAsset<ObjectTemplate>("screens/loading/start-up").Instantiate();
    startUp.AddComponent<LoadInitScene>(&Widget<UIImage>(startUp, "Progress"));
}

} // namespace halvorn
