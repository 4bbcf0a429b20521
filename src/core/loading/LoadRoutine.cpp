/*
 * Walks a scene load from request to finished scene as a chain of coroutines. Perform waits out
 * the delay, then builds a LoadRoutine for each pass and repeats while a pass ends with
 * _mustRestart set. A pass raises LoadingManager's events in a fixed order, polls the hooks until
 * the work behind them is done, and writes its state into the manager's flags, which the static
 * queries read. The fade, scene swap and asset stages serve every scene; level generation, props
 * and finalization belong to Game alone.
 */
#include "core/loading/LoadRoutine.h"

#include "core/audio/AudioManager.h"
#include "core/loading/LoadHooks.h"
#include "core/loading/LoadingManager.h"
#include "core/loading/LoadingScreen.h"
#include "core/settings/SettingsManager.h"
#include "core/shell/UpdateManager.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"

#include <algorithm>
#include <stdexcept>

namespace halvorn {
namespace {

// Each stage's share of the bar in a Game load. Together they make 1.
constexpr float SCENE_LOAD_PROGRESS_AMOUNT = 0.14f;
constexpr float INITIALIZE_ASSET_CATALOG_PROGRESS_AMOUNT = 0.02f;
constexpr float INITIALIZE_SOUNDS_PROGRESS_AMOUNT = 0.05f;
constexpr float CREATE_SOUNDS_PROGRESS_AMOUNT = 0.05f;
constexpr float MAP_GENERATION_PROGRESS_AMOUNT = 0.05f;
constexpr float SPAWN_ENTITIES_PROGRESS_AMOUNT = 0.03f;
constexpr float PLAYER_CREATION_PROGRESS_AMOUNT = 0.07f;
constexpr float BOSS_PLAYER_CREATION_PROGRESS_AMOUNT = 0.07f;
constexpr float PROPS_CREATION_PROGRESS_AMOUNT = 0.4f;
constexpr float NAVMESH_GENERATION_PROGRESS_AMOUNT = 0.03f;
constexpr float PREPARATION_PROGRESS_AMOUNT = 0.04f;
constexpr float FINALIZSATION_PROGRESS_AMOUNT = 0.05f;

// Where the bar is put after the two stages whose length is not known beforehand.
constexpr float PropsBakedProgress = 0.87f;
constexpr float PreparedProgress = 1 - FINALIZSATION_PROGRESS_AMOUNT;
// Keeps the bar from stepping back when PrepareGame sets it to PreparedProgress: 0.87 + 0.03 +
// 0.04 = 0.94, which is below 0.95.
static_assert(PropsBakedProgress + NAVMESH_GENERATION_PROGRESS_AMOUNT + PREPARATION_PROGRESS_AMOUNT <=
              PreparedProgress);

/// What FinishedLoadingTime reads during a load: later than any game clock, yet safe to add to.
constexpr float NotFinished = 1e30f;

void DebugLog(std::string_view message) {
    Log::Write(LogLevel::Info, message);
}

} // namespace

// The request is taken by value because the coroutine outlives the caller's temporary.
Routine LoadRoutine::Perform(LoadingManager& manager, LoadRequest request) {
    // A fade-out that this load cut short must not stay frozen on screen until the next fade-in.
    const bool fadesInAtOnce = request.ShowsLoadingScreen && request.Delay <= 0;
    // _isLoading is already false once a load has reached its fade-out. A load that is forced off
    // earlier leaves it true, and the screen then stays up for its successor.
    if (manager._loadingScreen && !manager._isLoading && !fadesInAtOnce)
        manager._loadingScreen->Hide();

    co_await WaitOut(request.Delay);
    // Each pass gets a new LoadRoutine, so progress and _mustRestart start afresh. Clearing
    // IsPostIntro makes a restart begin with an empty bar rather than the start-up one.
    for (bool isPending = true; isPending; request.IsPostIntro = false) {
        LoadRoutine load(manager, request);
        co_await load.Run();
        isPending = load._mustRestart;
    }
}

Routine LoadRoutine::WaitOut(float delay) {
    constexpr float MillisecondsPerSecond = 1000;
    // Fractions of a millisecond are cut off, not rounded: 1.2345 s becomes 1234.5, then 1234, and
    // the wait is 1.234 s.
    if (delay > 0)
        co_await Delay(std::trunc(delay * MillisecondsPerSecond) / MillisecondsPerSecond);
}

std::shared_ptr<const SceneLoad> LoadRoutine::OpenScene(std::string_view key, SceneLoadMode mode) {
    if (!World::Instance()->HasScene(key))
        throw std::runtime_error(fmt::format("Load Scene with key {} failed to initialize!", key));
    return World::Instance()->LoadScene(key, mode);
}

// _screen is null both when the request wants no screen and when the manager has none, so the
// other methods need only this one test.
LoadRoutine::LoadRoutine(LoadingManager& manager, const LoadRequest& request)
    : _manager(manager), _hooks(*manager._hooks), _request(request),
      _screen(request.ShowsLoadingScreen ? manager._loadingScreen.Get() : nullptr) {}

Routine LoadRoutine::Run() {
    Accept();
    co_await FadeIn();
    co_await ReplaceScene();
    co_await InitializeAssets();
    if (IsGame())
        co_await GenerateLevel();
    // Runs for Init and Intro too, though for them it raises no event and only waits for
    // characters that are still being built.
    co_await CreateCharacters();
    if (IsGame()) {
        co_await CreateProps();
        co_await PrepareGame();
        // Leaves before EndLoading, so the game still counts as loading and the screen stays
        // opaque until the next pass takes over.
        if (_mustRestart)
            co_return;
    } else if (IsMenu()) {
        co_await PrepareMenu();
    }
    co_await Frame();
    if (IsGame())
        co_await FinalizeGame();

    // Must come before the events below, whose listeners may rely on IsLoading being false.
    EndLoading();
    if (IsGame()) {
        co_await WrapUpGame();
    } else if (IsMenu()) {
        _manager.OnMainMenuLoaded.Raise();
        _manager.OnMainMenuReady.Raise();
    }
    co_await FadeOut();
    // Stays false when the target is Init or Intro, and while a newer request already makes
    // IsLoading true.
    _manager._isSettled = !LoadingManager::IsLoading() && !LoadingManager::InInitScreen();
    if (IsGame()) {
        DebugLog("Ready");
        _manager.OnGameSceneReady.Raise();
    }
}

// From here on a new request needs force; during the delay before it, one could still take this
// load's place. A restart comes through here again and raises OnScenePreloading once more.
void LoadRoutine::Accept() {
    _manager._isLoading = true;
    _manager._finishedLoadingTime = NotFinished;
    if (IsGame())
        SettingsManager::PrepareConfirmation();
    _manager.OnScenePreloading.Raise(_request.Scene);
}

Routine LoadRoutine::FadeIn() {
    _startTime = Clock::Now();
    SetProgress(_request.IsPostIntro ? LoadingManager::INTRO_SCENE_PROCESS : 0);
    if (!_screen)
        co_return;

    _screen->Show(_manager._isFirstLoading);
    co_await Frame();
    // With a fade of 0.5 s, alpha is 0.4 after 0.2 s. A post-intro load skips the fade and is
    // opaque after one frame.
    while (!_request.IsPostIntro && Elapsed() <= _screen->FadeDuration()) {
        // After a restart it is opaque already, and must not bare the half-built level.
        _screen->SetAlpha(std::max(_screen->Alpha(), InverseLerp(0, _screen->FadeDuration(), Elapsed())));
        co_await Frame();
    }
    // The loop ends on the first frame past the duration, so the last alpha it set may be short of
    // 1.
    _screen->SetAlpha(1);
}

Routine LoadRoutine::ReplaceScene() {
    // FadeIn has to read this flag first. A load cancelled during its fade-in leaves it set for
    // the next one.
    _manager._isFirstLoading = false;
    _hooks.ResetOpenPanelCount();
    _manager.OnSceneLoading.Raise(_request.Scene);
    co_await Frame();

    // The scene's key is the enumerator's own name, and GetCurrentSceneType parses the active
    // scene's name back the same way. Renaming either side alone breaks both.
    const std::string_view key = EnumName(_request.Scene);
    const std::shared_ptr<const SceneLoad> loadingOperation = OpenScene(key, SceneLoadMode::Replace);
    const float start = _progress;
    // Only a Game load outside the start-up bar has later stages to save room for. The others fill
    // the bar here, and later additions are clamped away. A post-intro load runs from 0.7 to 1, so
    // it shows 0.85 at half way.
    const float end = IsGame() && !_request.IsPostIntro ? SCENE_LOAD_PROGRESS_AMOUNT : 1;
    while (!loadingOperation->IsDone) {
        SetProgress(Lerp(start, end, loadingOperation->Progress()));
        co_await Frame();
    }
    SetProgress(end);

    _hooks.ResetOpenPanelCount();
    Log::Info("Scene {} loaded{}", key, IsGame() ? _hooks.DescribeLevel() : "");
    if (IsGame())
        _hooks.LogBuilds();
    _manager.OnSceneLoaded.Raise(_request.Scene);
    co_await Frame();
}

Routine LoadRoutine::InitializeAssets() {
    DebugLog("Initialize AssetCatalog");
    _manager.OnAssetCatalogInitializing.Raise();
    co_await Frame();

    // Set before the event, so that its listeners already see the assets as loaded.
    _manager._areAssetCatalogAssetsLoaded = true;
    DebugLog("AssetCatalog Initialized");
    _manager.OnAssetCatalogInitialized.Raise();
    AddProgress(INITIALIZE_ASSET_CATALOG_PROGRESS_AMOUNT);
    co_await Frame();

    DebugLog("Initialize Sounds");
    _manager.OnSoundsRegistering.Raise();
    AddProgress(INITIALIZE_SOUNDS_PROGRESS_AMOUNT);
    co_await Frame();

    DebugLog("Create Sounds");
    if (AudioManager* audio = AudioManager::Instance())
        audio->ApplySounds();
    AddProgress(CREATE_SOUNDS_PROGRESS_AMOUNT);
    // No event announces this; other code learns of it through AreSoundsLoaded.
    _manager._areSoundsLoaded = true;
    co_await Frame();
}

Routine LoadRoutine::GenerateLevel() {
    DebugLog("Generating Map");
    const float start = _progress;
    // Called once per pass and not per attempt, as the loop below may generate the map several
    // times.
    _hooks.ResetMapAttempts();
    for (bool needsFloor = true; needsFloor; needsFloor = _hooks.HasMapFailed()) {
        _hooks.GenerateMap();
        // An attempt that fails at once still costs a frame, or a map that always fails would hang the application.
        if (!_hooks.IsGeneratingMap() && _hooks.HasMapFailed())
            co_await Frame();
        while (_hooks.IsGeneratingMap()) {
            // Measured from the fixed start, so a retry does not add a second share. From 0.26, a
            // half-finished map gives 0.285.
            SetProgress(start + MAP_GENERATION_PROGRESS_AMOUNT * _hooks.MapProgress());
            co_await Frame();
        }
    }
    SetProgress(start + MAP_GENERATION_PROGRESS_AMOUNT);

    DebugLog("Spawning Entities and Props");
    _hooks.SetupInitialEntities();
    AddProgress(SPAWN_ENTITIES_PROGRESS_AMOUNT);
    co_await Frame();
}

Routine LoadRoutine::CreateCharacters() {
    if (IsGame() || IsMenu()) {
        DebugLog("Player Creation");
        _manager.OnPlayerCreation.Raise();
        AddProgress(PLAYER_CREATION_PROGRESS_AMOUNT);
        co_await Frame();
    }
    if (IsGame()) {
        DebugLog("Boss Creation");
        _manager.OnBossCreation.Raise();
        AddProgress(BOSS_PLAYER_CREATION_PROGRESS_AMOUNT);
        co_await Frame();
    }
    // One wait covers the player and the bosses, which is why neither event above has its own.
    while (_hooks.IsBuildingCharacters())
        co_await Frame();
    co_await Frame();
}

Routine LoadRoutine::CreateProps() {
    DebugLog("Props Creation");
    _manager.OnPropsCreation.Raise();
    while (_hooks.IsBakingProps()) {
        // Advances one baker's share per frame, whatever the real state of the baking. With 4
        // bakers the step is 0.1, so 0.48 climbs to 0.78 in three frames and the fourth stops at
        // 0.87.
        const float step = PROPS_CREATION_PROGRESS_AMOUNT / static_cast<float>(std::max(_hooks.PropBakerCount(), 1));
        SetProgress(std::min(_progress + step, PropsBakedProgress));
        co_await Frame();
    }
    SetProgress(PropsBakedProgress);
    co_await Frame();

    DebugLog("NavMesh Creation");
    _manager.OnNavMeshGeneration.Raise();
    while (_hooks.IsGeneratingNavMesh())
        co_await Frame();
    AddProgress(NAVMESH_GENERATION_PROGRESS_AMOUNT);
}

Routine LoadRoutine::PrepareGame() {
    _manager.OnPlayerCreated.Raise();
    DebugLog("Preparation");
    _manager.OnGameScenePreparation.Raise();
    SetProgress(PreparedProgress);
    // The restart flag is read only inside this loop. If the atlases are ready at once, a pending
    // request stays stored for a later Game load.
    while (!_mustRestart && _hooks.IsGeneratingAtlases()) {
        co_await Frame();
        // The exchange clears the flag, so one request causes one restart.
        _mustRestart = std::exchange(_manager._abortPreparationAndRestart, false);
    }
}

Routine LoadRoutine::PrepareMenu() {
    _manager.OnMainMenuPreparation.Raise();
    _hooks.PreloadEntityConfigurations();
    co_await Frame();
    SetProgress(1);
}

Routine LoadRoutine::FinalizeGame() {
    DebugLog("Finalization");
    _manager.OnGameSceneFinalization.Raise();
    _hooks.RemoveGridGraph();
    SetProgress(1);
    co_await Frame();
}

void LoadRoutine::EndLoading() {
    // IsLoading is true while either flag is set, so both have to be cleared.
    _manager._isPreloading = false;
    _manager._isLoading = false;
    _manager._finishedLoadingTime = UpdateManager::Time();
}

Routine LoadRoutine::WrapUpGame() {
    DebugLog("Loaded");
    _manager.OnGameSceneLoaded.Raise();
    _hooks.EnableMainCamera();
    _hooks.FixInput();

    // A frame without input drops whatever was held down through the load.
    _hooks.SetPlayerInputsEnabled(false);
    co_await Frame();
    // With touch UI the player inputs stay switched off when this method ends.
    if (!SettingsManager::UseTouchUI())
        _hooks.SetPlayerInputsEnabled(true);
    SettingsManager::Confirm();
}

Routine LoadRoutine::FadeOut() {
    // Restarts the clock behind Elapsed, which the fade and the dots share.
    _startTime = Clock::Now();
    while (_screen && Elapsed() <= _screen->FadeDuration()) {
        _screen->SetAlpha(1 - InverseLerp(0, _screen->FadeDuration(), Elapsed()));
        co_await Frame();
    }
    // Also when this load showed none: the one it cancelled may have.
    if (_manager._loadingScreen)
        _manager._loadingScreen->Hide();
}

// The dots move at the call itself, but the frame passes only if the caller awaits the returned
// Wait.
Wait LoadRoutine::Frame() {
    if (_screen)
        _screen->UpdateDots(Elapsed());
    return NextFrame();
}

float LoadRoutine::Elapsed() const {
    // Subtracts in double and narrows only the short difference, so that small steps survive a
    // long session.
    return static_cast<float>(Clock::Now() - _startTime);
}

void LoadRoutine::SetProgress(float progress) {
    // The start-up bar is full once the scene stands, and a level that loads behind it must not pull it back.
    _progress = Clamp(progress, _request.IsPostIntro ? _progress : 0, 1);
    if (_screen)
        _screen->SetProgress(_progress);
}

void LoadRoutine::AddProgress(float amount) {
    SetProgress(_progress + amount);
}

} // namespace halvorn
