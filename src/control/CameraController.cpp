/*
 * Holds the view over the players and shakes the picture. Waking finds both cameras and measures
 * where the screen corners meet the floor; starting launches a routine that runs the rig once per
 * frame. Each pass remeasures the corners if the screen size changed, then, unless the level
 * rests, moves the rig to the players' mean position and displaces the main camera by noise. Calls
 * to Shake only add to a shared list, which that pass prunes and turns into one power.
 */
#include "control/CameraController.h"

#include "core/settings/SettingsManager.h"
#include "core/shell/UpdateManager.h"
#include "engine/assets/Fields.h"
#include "engine/audio/AudioListener.h"
#include "engine/base/Capacity.h"
#include "engine/base/Log.h"
#include "engine/graphics/Camera.h"
#include "engine/math/Noise.h"
#include "engine/scene/SceneObject.h"
#include "horde/EntityManager.h"
#include "levels/floor/MapGenerator.h"
#include "players/PlayerController.h"

namespace halvorn {
namespace {

/// A shake keeps its full power within this share of the roll-off distance.
constexpr float FullPowerShare = 0.1f;
/// Shakes at once: eight times the most that the worst fight of a thousand seeds had, some hundred.
constexpr size_t ExpectedShakes = 1024;

// A manager that does not exist counts as not resting, so the rig also runs without a map
// generator or an entity manager.
bool IsLevelAtRest() {
    return UpdateManager::IsPaused() || (MapGenerator::Instance() && MapGenerator::Instance()->IsGeneratingMap()) ||
           (EntityManager::Instance() && EntityManager::Instance()->IsGameOver());
}

} // namespace

void CameraController::Settings::Describe(Fields& fields) {
    FIELD(Mode);
    // Shake divides by this distance, so zero must not get through.
    FIELD(DistanceRolloff).Positive();
    FIELD(DistanceReduction).Range(0, 1);
    FIELD(ShakeSmoothness).Positive();
    FIELD(Axis);
    FIELD(AmbientShake).Min(0);
}

// Both stages are off because Track moves the rig instead. The settings are held by reference and
// must outlive it; the ambient power is a copy, since SetAmbientShake changes it.
CameraController::CameraController(const Settings& settings)
    : Component(UpdateStage::Never, LateStage::Never), _settings(settings), _ambientShake(settings.AmbientShake) {
    _shakes.reserve(ExpectedShakes);
}

void CameraController::Wake() {
    _mainCamera = &FindCamera("Main Camera");
    _steadyCamera = &FindCamera("Steady Camera");
    _audioListener = Owner().GetComponentInChildren<halvorn::AudioListener>();
    _mainCamera->SetEnabled(false);
    _steadyCamera->SetEnabled(false);
    // The corners are measured through the steady camera, so they match the drawn picture only
    // while both fields of view agree.
    _steadyCamera->SetFieldOfView(_mainCamera->FieldOfView());
    SetupCornerOffsets();
}

Camera& CameraController::FindCamera(const char* name) const {
    const SceneObject* object = Owner().Find(name);
    if (Camera* camera = object ? object->GetComponent<Camera>() : nullptr)
        return *camera;
    // Throwing here lets the accessors dereference both cameras without a check once the rig is
    // awake.
    throw std::logic_error(fmt::format("The camera rig has no camera named \"{}\"", name));
}

Vec3 CameraController::Position() const {
    return Owner().Position();
}

void CameraController::SetupCornerOffsets() {
    _screenSize = _steadyCamera->PixelSize();
    // Offsets are relative to the rig, so they hold while it moves. Two opposite corners are
    // enough, as the others mirror x: with the rig at x = 10 and a top right offset of 8, the top
    // corners lie at 18 and 2. A ray that misses the floor leaves the former offset.
    const auto measure = [this](Vec2 corner, Vec3& offset) {
        if (const std::optional<Vec3> hit = _steadyCamera->ViewportPointToRay(corner).HitPlane({}, halvorn::Axis::Up))
            offset = *hit - Position();
    };
    measure({0, 0}, _bottomLeftCornerOffset);
    measure({1, 1}, _topRightCornerOffset);
}

void CameraController::AddPlayer(PlayerController& player) {
    _targets.emplace_back(player);
}

void CameraController::RemovePlayer(const PlayerController& player) {
    std::erase_if(_targets, [&](const Handle<PlayerController>& target) { return target.Get() == &player; });
}

void CameraController::Start() {
    StartRoutine(this, Track());
}

Routine CameraController::Track() {
    // The update point lies after every robot has moved, and before the simulation measures the view.
    while (true) {
        co_await Until(FramePoint::Update);
        UpdateRig();
    }
}

void CameraController::UpdateRig() {
    // The view is still drawn while the game rests, and the window may be resized then.
    if (_screenSize != _steadyCamera->PixelSize())
        SetupCornerOffsets();
    if (IsLevelAtRest())
        return;
    Follow();
    UpdateShake();
}

void CameraController::Follow() {
    // Handles that died without RemovePlayer are dropped, and the rig stays put for this frame.
    if (std::erase_if(_targets, [](const Handle<PlayerController>& target) { return !target; }) > 0)
        return Log::Error("Player got removed unexpectedly!");
    if (_targets.empty())
        return;
    Vec3 sum{};
    for (const Handle<PlayerController>& target : _targets)
        sum += target->Position();
    Owner().SetPosition(WithY(sum, 0) / static_cast<float>(_targets.size()));
}

void CameraController::Shake(float power, float duration, Vec3 origin) {
    // With the default settings, a shake 9 units away has a remoteness of 9 / 15 - 0.1 = 0.5 and
    // keeps 0.65 of its power.
    const float remoteness = Distance(origin, Position()) / _settings.DistanceRolloff - FullPowerShare;
    Shake(power * Lerp(1, _settings.DistanceReduction, remoteness), duration, UpdateManager::Time());
}

void CameraController::Shake(float power, float duration, float startTime) {
    // CurrentPower divides by the duration.
    if (duration <= 0)
        return;
    NoteIfFull(_shakes, _shakesPassedRoom, "The camera's shakes");
    _shakes.push_back({power, duration, startTime});
}

float CameraController::CameraShake::CurrentPower() const {
    // Falls in a straight line: power 2 over 4 seconds is 1.5 after one second. Past the end it
    // turns negative.
    return (StartTime + Duration - UpdateManager::Time()) / Duration * Power;
}

float CameraController::CurrentShakePower() const {
    float power = _ambientShake;
    for (const CameraShake& shake : _shakes) {
        // A shake that ended since the last pruning would otherwise take power away in additive
        // mode.
        const float own = std::max(0.f, shake.CurrentPower());
        power = _settings.Mode == Mode::Additive ? power + own : std::max(power, own);
    }
    return power * SettingsManager::ScreenShakePower();
}

void CameraController::UpdateShake() {
    std::erase_if(_shakes, [](const CameraShake& shake) { return shake.CurrentPower() <= 0; });
    // Three lines through the noise that have nothing to do with each other.
    const float time = UpdateManager::Time() * _settings.ShakeSmoothness;
    const Vec3 noise(Noise(0.1f, time), Noise(time, 0.4f), Noise(0.7f, time));
    // The position is set, not added to, so shakes cannot make the camera drift, and at zero power
    // it returns to its local origin.
    _mainCamera->Owner().SetLocalPosition((2.f * noise - 1.f) * _settings.Axis * CurrentShakePower());
}

} // namespace halvorn
