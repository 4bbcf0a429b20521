#pragma once

#include "engine/base/NamedEnum.h"
#include "engine/base/Singleton.h"
#include "engine/math/Vector.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"

#include <vector>

namespace halvorn {

class AudioListener;
class Camera;
class Fields;
class PlayerController;

/// The camera rig of a level. Its object stands on the floor amid the players. Below it hang the main camera, which
/// draws and shakes, and a steady twin by which everything is aimed and measured.
///
/// The rig looks along +z without roll, so its view of the floor is a trapezoid that is mirrored about it.
class CameraController : public Component, public Singleton<CameraController> {
public:
    /// How shakes that run together combine.
    NESTED_NAMED_ENUM(Mode, Strongest, Additive);

    struct Settings {
        CameraController::Mode Mode = Mode::Strongest;
        /// Over this distance from the rig a shake falls to `DistanceReduction` of its power.
        float DistanceRolloff = 15;
        float DistanceReduction = 0.3f;
        /// How fast the shake's noise runs.
        float ShakeSmoothness = 5;
        /// The shake's reach along each axis of the camera.
        Vec3 Axis{1};
        float AmbientShake = 0;

        void Describe(Fields& fields);
    };

    explicit CameraController(const Settings& settings);

    /// Disabled until the level has loaded.
    Camera& MainCamera() const { return *_mainCamera; }
    /// Never draws.
    Camera& SteadyCamera() const { return *_steadyCamera; }
    /// May be null.
    halvorn::AudioListener* AudioListener() const { return _audioListener; }

    void AddPlayer(PlayerController& player);
    void RemovePlayer(const PlayerController& player);
    int TargetCount() const { return static_cast<int>(_targets.size()); }

    /// Starts a shake now, weaker the further its origin is. It falls to nothing over `duration` seconds.
    void Shake(float power, float duration, Vec3 origin);
    /// Adds a shake that starts at a time of the game clock.
    void Shake(float power, float duration, float startTime);
    /// Of all running shakes, with the player's setting.
    float CurrentShakePower() const;
    float AmbientShake() const { return _ambientShake; }
    void SetAmbientShake(float power) { _ambientShake = power; }
    /// Kept for others; the rig itself does not read it.
    bool IsStuckWithPlayer() const { return _isStuckWithPlayer; }
    void SetIsStuckWithPlayer(bool isStuck) { _isStuckWithPlayer = isStuck; }

    /// Where the corners of the screen meet the plane y = 0. They are valid from the moment the rig wakes.
    float TopLeftCornerOnFloorX() const { return Position().x - _topRightCornerOffset.x; }
    float TopRightCornerOnFloorX() const { return Position().x + _topRightCornerOffset.x; }
    float BottomLeftCornerOnFloorX() const { return Position().x + _bottomLeftCornerOffset.x; }
    float BottomRightCornerOnFloorX() const { return Position().x - _bottomLeftCornerOffset.x; }
    float TopCornerOnFloorZ() const { return Position().z + _topRightCornerOffset.z; }
    float BottomCornerOnFloorZ() const { return Position().z + _bottomLeftCornerOffset.z; }
    Vec3 TopLeftCornerOnFloor() const { return {TopLeftCornerOnFloorX(), 0, TopCornerOnFloorZ()}; }
    Vec3 TopRightCornerOnFloor() const { return {TopRightCornerOnFloorX(), 0, TopCornerOnFloorZ()}; }
    Vec3 BottomLeftCornerOnFloor() const { return {BottomLeftCornerOnFloorX(), 0, BottomCornerOnFloorZ()}; }
    Vec3 BottomRightCornerOnFloor() const { return {BottomRightCornerOnFloorX(), 0, BottomCornerOnFloorZ()}; }
    /// The rig's own.
    Vec3 Position() const;

protected:
    void Wake() override;
    void Start() override;

private:
    struct CameraShake {
        float Power;
        float Duration;
        float StartTime;

        float CurrentPower() const;
    };

    Camera& FindCamera(const char* name) const;
    void SetupCornerOffsets();
    Routine Track();
    void UpdateRig();
    void Follow();
    void UpdateShake();

    const Settings& _settings;
    Camera* _mainCamera = nullptr;
    Camera* _steadyCamera = nullptr;
    halvorn::AudioListener* _audioListener = nullptr;
    std::vector<Handle<PlayerController>> _targets;
    std::vector<CameraShake> _shakes;
    /// Whether the shakes have passed the room they were given, which is said once.
    bool _shakesPassedRoom = false;
    float _ambientShake;
    bool _isStuckWithPlayer = false;
    /// The screen size that the offsets were measured for.
    IVec2 _screenSize{};
    Vec3 _topRightCornerOffset{};
    Vec3 _bottomLeftCornerOffset{};
};

} // namespace halvorn
