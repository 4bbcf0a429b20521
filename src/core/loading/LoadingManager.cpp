/*
 * Decides whether a scene request may go ahead and hands accepted ones to LoadRoutine. LoadScene
 * releases the configuration assets, sets the new target and hint, and ends in StartLoad, which
 * replaces the routine held by _load. ReloadScene keeps the target and skips the release. The
 * state flags are shared with LoadRoutine, which updates them as the load advances.
 */
#include "core/loading/LoadingManager.h"

#include "core/loading/LoadHooks.h"
#include "core/loading/LoadRoutine.h"
#include "core/loading/LoadingScreen.h"
#include "engine/base/Log.h"
#include "engine/scene/World.h"

namespace halvorn {

LoadingManager::LoadingManager(LoadingScreen* loadingScreen)
    : Singleton(Unpublished{}), _loadingScreen(loadingScreen), _hooks(std::make_unique<LoadHooks>()) {}

// Defined here because the unique_ptr needs the complete LoadHooks, which the header only
// declares.
LoadingManager::~LoadingManager() = default;

void LoadingManager::SetInstance() {
    PublishInstance();
}

void LoadingManager::Initialize() {
    PublishInstance();
    _targetScene = GetCurrentSceneType();
    _isPreloading = false;
    _isLoading = false;
}

void LoadingManager::LoadScene(SceneType scene, bool showLoadingScreen, bool isReload, float delay, bool force,
                               bool postIntroSceneLoading) {
    if (Refuses(scene, isReload, force))
        return;
    _isPreloading = true;
    _isReleasingAssetCatalog = true;
    OnReleaseAssetCatalog.Raise();
    _isReleasingAssetCatalog = false;
    // Changes after the release event, so its listeners still see the old target, and before
    // NextHint, which depends on the new one.
    _targetScene = scene;
    _areAssetCatalogAssetsLoaded = false;
    _areSoundsLoaded = false;
    NextHint();
    StartLoad({.Scene = scene,
               .ShowsLoadingScreen = showLoadingScreen,
               .Delay = delay,
               .IsPostIntro = postIntroSceneLoading});
}

void LoadingManager::LoadMainMenu() {
    LoadScene(SceneType::Menu);
}

void LoadingManager::LoadMainMenuDelayed(float delay) {
    StartRoutine(this, LoadMainMenuAfter(delay));
}

Routine LoadingManager::LoadMainMenuAfter(float delay) {
    co_await LoadRoutine::WaitOut(delay);
    NextHint();
    LoadMainMenu();
}

void LoadingManager::ReloadScene(bool showLoadingScreen) {
    // With isReload set, only a running load can cause a refusal.
    if (Refuses(_targetScene, true, false))
        return;
    NextHint();
    StartLoad({.Scene = _targetScene, .ShowsLoadingScreen = showLoadingScreen});
}

SceneType LoadingManager::GetCurrentSceneType() {
    return ParseEnum<SceneType>(World::Instance()->ActiveScene()).value_or(SceneType::Game);
}

bool LoadingManager::Refuses(SceneType scene, bool isReload, bool force) const {
    // A request still waiting out its delay has not begun, so a newer one takes its place.
    if (_isLoading && !force) {
        Log::Error("Already loading!");
        return true;
    }
    if (scene == GetCurrentSceneType() && !isReload) {
        const int buildIndex = ToIndex(scene) - ToIndex(SceneType::Init);
        Log::Warning("Target scene was loaded already: {}. {}", buildIndex, World::Instance()->ActiveScene());
        return true;
    }
    return false;
}

void LoadingManager::NextHint() {
    // Other scenes get an empty text, which clears the hint of an earlier level.
    const std::string hint = _targetScene == SceneType::Game ? _hooks->GetNextHint() : std::string();
    if (_loadingScreen)
        _loadingScreen->SetHint(hint);
}

void LoadingManager::StartLoad(const LoadRequest& request) {
    _isSettled = false;
    // The previous routine may still be waiting out its delay, fading out or, under force, be in
    // mid-load. Stopping it first keeps two loads from driving the same flags and screen.
    StopRoutines(&_load);
    StartRoutine(&_load, LoadRoutine::Perform(*this, request));
}

} // namespace halvorn
