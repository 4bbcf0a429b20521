/*
 * Drives the real application for tests in frames of a fixed length. The loading helpers step
 * until a condition holds or a frame limit is reached, and a restart builds a new application on
 * the same data folder.
 */
#include "support/TestApplication.h"

#include "core/Constants.h"
#include "core/loading/LoadingManager.h"
#include "core/settings/SettingsManager.h"
#include "engine/storage/PreferenceStore.h"
#include "levels/run/LevelManager.h"
#include "players/PlayerManager.h"

namespace halvorn {

TestApplication::TestApplication(ApplicationOptions options) : _options(std::move(options)) {
    if (_options.Engine.DataFolder.empty())
        _options.Engine.DataFolder = _folder.Path();
    if (!_options.Engine.Claim)
        _options.Engine.Claim = &_claim.emplace(_options.Engine.DataFolder);
    Restart();
}

void TestApplication::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        // Marks the difficulty as set during the init screen, unless a test wants the first start
        // itself.
        if (!IsFirstStart && LoadingManager::InInitScreen() && SettingsManager::IsInitialized())
            SettingsManager::Store().SetInt(Constants::Prefs_FirstStartDifficultySet, 1);
        _application->Step(FrameSeconds);
    }
}

bool TestApplication::StepUntil(const std::function<bool()>& condition, int frameLimit) {
    // Asked before each frame, so a condition that already holds costs none.
    for (int frame = 0; frame < frameLimit && !condition(); ++frame)
        Step();
    return condition();
}

bool TestApplication::FinishLoading() {
    return StepUntil([] { return LoadingManager::IsSettled(); });
}

void TestApplication::SelectFirstFight() {
    LevelManager& levels = *LevelManager::Instance();
    levels.Select(0);
    // Level 0 is won at once, since the first fight comes after it.
    levels.Victory();
    levels.Select(0);
}

bool TestApplication::EnterGame() {
    if (!FinishLoading())
        return false;
    if (PlayerManager::SaveData().Level == 0)
        SelectFirstFight();
    if (!LoadingManager::InGameScene())
        LoadingManager::Instance()->LoadScene(SceneType::Game);
    return FinishLoading();
}

void TestApplication::ClaimAgain() {
    // The application goes first, so that it is gone before its claim on the folder is replaced.
    _application.reset();
    _options.Engine.Claim = &_claim.emplace(_options.Engine.DataFolder);
    Restart();
}

void TestApplication::Restart() {
    _application.emplace(_options);
    // Made anew because the devices are tied to the input system of one application.
    _keyboard.emplace(*InputSystem::Instance());
    _mouse.emplace(*InputSystem::Instance());
}

} // namespace halvorn
