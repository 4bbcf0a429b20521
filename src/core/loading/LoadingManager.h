#pragma once

#include "core/loading/SceneType.h"
#include "core/shell/AbstractPersistentManager.h"
#include "engine/base/Event.h"
#include "engine/base/Singleton.h"
#include "engine/math/Scalar.h"
#include "engine/routines/Routine.h"

#include <memory>

namespace halvorn {

class LoadingScreen;
struct LoadHooks;
struct LoadRequest;

/// Performs every scene change after start-up. A load shows the loading screen, replaces the scene, and then walks all
/// managers through the events below, a frame or more apart. Their order is the contract between the loader and the
/// rest of the game.
///
/// The static queries are safe without a manager: nothing is loading then, and no scene is the target.
class LoadingManager : public AbstractPersistentManager, public Singleton<LoadingManager> {
public:
    using SceneType = halvorn::SceneType;

    /// Where the start-up bar stands when it hands over to the loading screen.
    static constexpr float INTRO_SCENE_PROCESS = 0.7f;

    /// Without a screen, loads show nothing.
    explicit LoadingManager(LoadingScreen* loadingScreen = nullptr);
    ~LoadingManager() override;

    void SetInstance() override;
    void Initialize() override;

    /// Asks for a scene, after `delay` seconds. The request is refused, with a line in the log, while another load runs
    /// (unless `force` is set, which cancels that one) and for the active scene (unless `isReload` is set).
    /// `postIntroSceneLoading` continues the start-up bar.
    void LoadScene(SceneType scene, bool showLoadingScreen = true, bool isReload = false, float delay = 0,
                   bool force = false, bool postIntroSceneLoading = false);

    void LoadMainMenu();

    /// Until `delay` seconds have passed the game goes on, and nothing counts as loading.
    void LoadMainMenuDelayed(float delay);

    /// Loads the target again, without OnReleaseAssetCatalog.
    void ReloadScene(bool showLoadingScreen = true);

    /// Makes the next Game load that has to wait for its particle atlases start over, once.
    void AbortPreparationAndRestart() { _abortPreparationAndRestart = true; }

    /// The active scene. One of any other name counts as Game.
    static SceneType GetCurrentSceneType();

    /// True from a request, its delay included, until just before OnMainMenuLoaded or OnGameSceneLoaded.
    static bool IsLoading() { return Instance() && (Instance()->_isLoading || Instance()->_isPreloading); }
    static bool IsPreloading() { return Instance() && Instance()->_isPreloading; }

    /// The menu or a level is there to be played: its load has ended, and the loading screen has faded out.
    static bool IsSettled() { return Instance() && Instance()->_isSettled; }

    /// The game clock when the last load ended; far in the future during a load and before the first.
    static float FinishedLoadingTime() { return Instance() ? Instance()->_finishedLoadingTime : FloatMax; }

    /// True while OnReleaseAssetCatalog is being raised.
    static bool IsReleasingAssetCatalog() { return Instance() && Instance()->_isReleasingAssetCatalog; }
    static bool AreAssetCatalogAssetsLoaded() { return Instance() && Instance()->_areAssetCatalogAssetsLoaded; }
    static bool AreSoundsLoaded() { return Instance() && Instance()->_areSoundsLoaded; }

    /// These describe the target of the current or last load, so they change as soon as a request is made.
    static bool InInitScreen() { return IsTarget(SceneType::Init) || IsTarget(SceneType::Intro); }
    static bool InMainMenuScene() { return IsTarget(SceneType::Menu); }
    static bool InGameScene() { return IsTarget(SceneType::Game); }

    /// For the application to fill in.
    LoadHooks& Hooks() { return *_hooks; }

    // The events, in the order they are raised. Those of the first group belong to every load.

    /// At the request: configuration assets are released.
    Event<> OnReleaseAssetCatalog;
    /// Before the loading screen shows.
    Event<SceneType> OnScenePreloading;
    /// The loading screen has faded in, and the old scene is about to go.
    Event<SceneType> OnSceneLoading;
    /// The new scene is active, and its components have started.
    Event<SceneType> OnSceneLoaded;
    /// Managers load their configuration assets. After a reload it comes without a release before it.
    Event<> OnAssetCatalogInitializing;
    Event<> OnAssetCatalogInitialized;
    Event<> OnSoundsRegistering;

    /// Menu and Game. In a level, the floor and the first entities exist.
    Event<> OnPlayerCreation;
    /// Game.
    Event<> OnBossCreation;
    /// Game. Every character is built.
    Event<> OnPropsCreation;
    /// Game. The props are baked.
    Event<> OnNavMeshGeneration;
    /// Game. The walk grid is built.
    Event<> OnPlayerCreated;
    /// Menu. Every character is built.
    Event<> OnMainMenuPreparation;
    /// Game.
    Event<> OnGameScenePreparation;
    /// Game. The particle atlases are ready.
    Event<> OnGameSceneFinalization;
    /// Menu. Nothing counts as loading any more.
    Event<> OnMainMenuLoaded;
    /// Game. Nothing counts as loading any more.
    Event<> OnGameSceneLoaded;
    /// Menu. The loading screen is about to fade out.
    Event<> OnMainMenuReady;
    /// Game. The loading screen has faded out.
    Event<> OnGameSceneReady;

private:
    friend class LoadRoutine;

    static bool IsTarget(SceneType scene) { return Instance() && Instance()->_targetScene == scene; }

    Routine LoadMainMenuAfter(float delay);
    bool Refuses(SceneType scene, bool isReload, bool force) const;
    void NextHint();
    void StartLoad(const LoadRequest& request);

    Handle<LoadingScreen> _loadingScreen;
    std::unique_ptr<LoadHooks> _hooks;
    /// Owns the routine of the load. At most one runs, its fade-out included.
    Object _load;

    SceneType _targetScene = SceneType::Init;
    float _finishedLoadingTime = FloatMax;
    // Until Initialize the manager reports a load, so that no frame loop runs before the managers are up.
    bool _isPreloading = true;
    bool _isLoading = true;
    bool _areAssetCatalogAssetsLoaded = false;
    bool _isReleasingAssetCatalog = false;
    bool _areSoundsLoaded = false;
    bool _isSettled = false;
    bool _isFirstLoading = true;
    bool _abortPreparationAndRestart = false;
};

} // namespace halvorn
