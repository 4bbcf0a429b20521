/*
 * Follows the height of a robot's two toe bones frame by frame and turns each fall to the floor
 * into one sound at that spot. Initialize has to pick the sound and find the bones before Update
 * does anything. Track then watches a foot rise and fall, and Step sets the loudness and begins
 * the next cycle.
 */
#include "core/audio/FootStepSoundController.h"

#include "core/audio/AudioData.h"
#include "core/loading/LoadingManager.h"
#include "core/shell/UpdateManager.h"
#include "engine/assets/Fields.h"
#include "engine/scene/SceneObject.h"

namespace halvorn {
namespace {

/// Seconds after a load in which robots settle without a sound.
constexpr float QuietAfterLoad = 0.5f;
constexpr std::array ToeBones{"LeftToes", "RightToes"};

} // namespace

void FootStepSoundController::Initialize(std::span<AudioData* const> footStepSounds, std::optional<int> floorMaterial) {
    // A number from 0 up that passes also means that the list is not empty, so the main menu can
    // take index 0.
    if (!floorMaterial || *floorMaterial >= std::ssize(footStepSounds)) {
        SetEnabled(false);
        return;
    }
    _audioData = footStepSounds[LoadingManager::InMainMenuScene() ? 0 : *floorMaterial];
    if (!FindFeet())
        SetEnabled(false);
}

bool FootStepSoundController::FindFeet() {
    for (size_t i = 0; i < _feet.size(); ++i) {
        SceneObject* toe = Owner().Find(ToeBones[i]);
        if (!toe)
            return false;
        _feet[i].Toe = toe;
        _feet[i].IsReady = true;
        _feet[i].LastStepPosition = toe->Position();
    }
    return true;
}

void FootStepSoundController::Update() {
    const bool isPaused = UpdateManager::IsPaused() && !LoadingManager::InMainMenuScene();
    if (!_audioData || LoadingManager::IsLoading() || isPaused || (IsDead && IsDead()))
        return;
    for (Foot& foot : _feet) {
        if (foot.Toe)
            Track(foot, foot.Toe->Position());
    }
}

void FootStepSoundController::Track(Foot& foot, Vec3 position) {
    const bool isFalling = std::exchange(foot.PreviousHeight, position.y) > position.y;
    // A foot at rest counts as not falling. With the default heights, a lift to 0.06 makes the
    // foot ready and a fall to 0.04 steps; a lift to only 0.052 before the next fall makes no
    // second step.
    if (!isFalling) {
        foot.IsReady = foot.IsReady || position.y >= _settings._resetStepHeight;
        foot.MaxHeight = std::max(foot.MaxHeight, position.y);
    } else if (foot.IsReady && position.y <= _settings._triggerStepHeight) {
        Step(foot, position);
    }
}

void FootStepSoundController::Step(Foot& foot, Vec3 position) {
    const float heightFactor = Clamp01(foot.MaxHeight / (_settings._maxStepHeight - _settings._triggerStepHeight));
    // Measured from this foot's own last step. The factors are multiplied, so a step of no length
    // is silent however high the foot was.
    const float lengthFactor = Clamp01(Distance(foot.LastStepPosition, position) / _settings._maxStepDistance);
    if (UpdateManager::Time() >= LoadingManager::FinishedLoadingTime() + QuietAfterLoad)
        _audioData->PlaySound3DAtVector3AndForget(position, lengthFactor * heightFactor);
    // Reset even when the sound was held back, so a step in the quiet time is not heard later.
    foot.IsReady = false;
    foot.MaxHeight = 0;
    foot.LastStepPosition = position;
}

void FootStepSoundController::Settings::Describe(Fields& fields) {
    FIELD(_triggerStepHeight);
    FIELD(_resetStepHeight);
    FIELD(_maxStepHeight);
    FIELD(_maxStepDistance).Positive();
}

} // namespace halvorn
