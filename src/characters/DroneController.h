#pragma once

#include "characters/extensions/AbstractSimpleExtensionParticleEmitter.h"
#include "engine/math/Vector.h"

#include <vector>

namespace halvorn {

class WeaponConfiguration;
struct DroneSettings;

/// A small flier that hovers above its robot, keeps away from the other drones, and fires at the nearest enemy. It
/// drops and explodes when the robot dies, and returns when the robot is revived. The robot's controller drives it.
class DroneController : public AbstractSimpleExtensionParticleEmitter {
public:
    explicit DroneController(const DroneSettings& settings);

    /// Joins the robot's active drones.
    void Register();
    /// Joins those that wait for an item to call them up.
    void RegisterSpare();

    /// One frame of flight or, for a dead robot, of falling.
    void UpdateComponent(bool isDead);
    /// Aims and fires. Only in a level, while no job runs.
    void LateUpdateComponent();

    /// May be null.
    WeaponConfiguration* DroneWeapon() const { return _droneWeapon; }
    void SetDroneWeapon(WeaponConfiguration* weapon) { _droneWeapon = weapon; }
    /// One muzzle for each barrel, in the drone's space. The list belongs to the drone's asset.
    std::span<const Vec3> DroneWeaponOffsets() const { return _droneWeaponOffsets; }
    void SetDroneWeaponOffsets(std::span<const Vec3> offsets) { _droneWeaponOffsets = offsets; }
    /// The muzzles, which exist only in a level. They live as long as the drone.
    std::span<SceneObject* const> BulletSpawnPoints() const { return _bulletSpawnPoints; }

    Vec3 Position() const;
    /// With the robot's stats.
    float RoundsPerMinute() const;
    /// Seconds between two volleys.
    float ShotDuration() const { return 60 / RoundsPerMinute(); }

private:
    void Start() override;
    void OnDisable() override;

    void StartInMenu();
    void StartInLevel();
    void HandleOnGameScenePreparation();
    void HandleOnGameSceneFinalization();

    void DrawOffset();
    Vec3 HoverPoint(Vec3 anchor) const;
    void Fly(float deltaTime);
    void TurnTowards(Vec3 direction);
    void Fall();
    void Explode();

    bool CanFire(Vec3 toTarget) const;
    void Fire();
    void EmitTrail();

    const DroneSettings& _settings;
    bool _hasStarted = false;
    Team _team = Team::Player;
    Vec3 _startScale{1};
    std::vector<Handle<DroneController>> _otherDrones;

    /// The velocity.
    Vec3 _force{};
    Vec3 _randomTargetOffset{};
    /// By the engine's clock.
    double _lastChange = -FloatMax;
    /// Above the robot's feet, before its scale.
    float _height = 2;

    WeaponConfiguration* _droneWeapon = nullptr;
    std::span<const Vec3> _droneWeaponOffsets;
    std::vector<SceneObject*> _bulletSpawnPoints;
    /// The owner id of each barrel's projectiles.
    std::vector<int> _dataIndexes;
    int _weaponConfigurationIndex = -1;

    /// These are times of the game clock.
    float _nextShootTime = -1;
    float _lastParticleTime = 0;
    float _deathTime = -1;
    float _deathStartY = -1;
};

} // namespace halvorn
