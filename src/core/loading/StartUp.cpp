/*
 * Carries start-up through two coroutines, each begun by its component's Start. The first settles
 * the save, then loads the next scene beside the current one and maps that load onto the rest of
 * the bar, up to INTRO_SCENE_PROCESS. The second waits two frames and asks the LoadingManager for
 * either the game scene or the menu.
 */
#include "core/loading/StartUp.h"

#include "core/loading/LoadHooks.h"
#include "core/loading/LoadRoutine.h"
#include "core/loading/LoadingManager.h"
#include "core/shell/Version.h"
#include "engine/base/Log.h"
#include "engine/base/Profiler.h"
#include "engine/scene/World.h"
#include "engine/ui/UIImage.h"

namespace halvorn {
namespace {

void LogTiming(std::string_view step, const Stopwatch& sinceStart) {
    // Cuts to one decimal instead of rounding: 12.39 ms becomes 123.9, then 123, and prints as
    // 12.3. The stopwatch is not restarted between steps, so each figure counts from the start of
    // the routine.
    Log::Info("{} took <color=white>{:.1f} ms</color>\n", step, std::trunc(sinceStart.Milliseconds() * 10) / 10);
}

} // namespace

LoadInitScene::LoadInitScene(UIImage* progressBar, std::string sceneKey)
    : Component(UpdateStage::Never, LateStage::Never), _progressBar(progressBar), _sceneKey(std::move(sceneKey)) {}

void LoadInitScene::Start() {
    StartRoutine(this, Run());
}

Routine LoadInitScene::Run() {
    Log::Write(LogLevel::Info, ApplicationVersion());
    const Stopwatch sinceStart;
    SetProgress(_firstStepProgress * 0.5f);

    // The save was read and repaired when the managers came up, so this keeps that record: reading the file again
    // would throw the repairs away.
    if (LoadingManager* loader = LoadingManager::Instance())
        loader->Hooks().LoadSave();
    LogTiming("PlayerManager.Load", sinceStart);
    // Gives up the frame so that the half-step fill can be drawn before the bar moves on.
    co_await NextFrame();
    SetProgress(_firstStepProgress);
    LogTiming("await LoadSceneLocations", sinceStart);

    const std::shared_ptr<const SceneLoad> load = LoadRoutine::OpenScene(_sceneKey, SceneLoadMode::Add);
    // A load at 0.5 puts the bar midway between the first step's 0.1 and INTRO_SCENE_PROCESS.
    while (!load->IsDone) {
        SetProgress(Lerp(_firstStepProgress, LoadingManager::INTRO_SCENE_PROCESS, load->Progress()));
        co_await NextFrame();
    }
    // The loop can end before a frame has shown the full load, so the end mark is set outright.
    SetProgress(LoadingManager::INTRO_SCENE_PROCESS);
    LogTiming("await AssetCatalog.LoadScene", sinceStart);
}

void LoadInitScene::SetProgress(float progress) {
    if (_progressBar)
        _progressBar->SetFillAmount(progress);
}

IntroLoadScene::IntroLoadScene(bool showLoadingScreen)
    : Component(UpdateStage::Never, LateStage::Never), _showLoadingScreen(showLoadingScreen) {}

void IntroLoadScene::Start() {
    StartRoutine(this, Run());
}

Routine IntroLoadScene::Run() {
    co_await WaitFrames(2);
    LoadingManager& loader = *LoadingManager::Instance();
    // Asked once, before the preparation below, so the choice of scene cannot shift with whatever
    // the preparation changes.
    const bool resumesFight = loader.Hooks().HasUnfinishedFight();
    if (resumesFight) {
        Log::Warning("Last session did not finish the level, loading game scene directly!");
        loader.Hooks().PrepareUnfinishedFight();
    }
    loader.LoadScene(resumesFight ? SceneType::Game : SceneType::Menu, _showLoadingScreen, /*isReload=*/false,
                     /*delay=*/0, /*force=*/false, /*postIntroSceneLoading=*/true);
}

} // namespace halvorn
