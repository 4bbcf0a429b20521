#pragma once

#include "control/RobotComponent.h"
#include "control/WeaponSounds.h"
#include "data/enums/EntityEnums.h"
#include "engine/math/Vector.h"

#include <string>

namespace halvorn {

class CharacterModuleConfiguration;
class CharacterModuleInstance;
class CombatController;
class Fields;

/// The weapon in one hand of a robot. It fires while its trigger is held, once it has warmed up, at its cadence and
/// from the magazine that both hands share. Its static half is the one way that anything in the game fires a shot.
class WeaponController : public RobotComponent {
public:
    struct Settings {
        /// The object that holds a weapon which does not replace the hand.
        std::string RootTransformName = "Hand_Weapon";
        halvorn::Team Team = halvorn::Team::Player;
        /// Volume a second.
        float SoundChargeUpFadeSpeed = 2;
        float ProjectileSpeedModifier = 1;
        /// How much of a boost is lost each second.
        float BoostReduction = 0.5f;

        void Describe(Fields& fields);
    };

    /// A life time that lets each kind of particle draw its own.
    static constexpr float OwnLifeTime = -1;

    explicit WeaponController(const Settings& settings);

    /// Takes up a module, once the robot is built. A shield or a weapon without projectiles leaves the hand inactive.
    void Initialize(const CharacterModuleInstance& instance, bool isLeft, CombatController& combatController);

    bool IsActive() const { return _weapon != nullptr; }
    /// Null while inactive.
    halvorn::WeaponConfiguration* WeaponConfiguration() const { return _weapon; }

    /// Whether the trigger is held; never for an inactive hand.
    bool IsShooting() const { return _isShooting; }
    void SetIsShooting(bool isShooting) { _isShooting = isShooting && IsActive(); }
    /// 0 to 1; it fires only at 1.
    float WarmUpPercentage() const { return _warmUpPercentage; }

    /// -1 while inactive.
    int AmmunitionCost() const;
    /// With the upgrade, the owner's stat and the boost.
    float RoundsPerMinute() const;
    /// Seconds between two shots.
    float ShotDuration() const { return 60 / RoundsPerMinute(); }
    /// The muzzle, in the world.
    Vec3 BulletSpawnPoint() const;
    /// Of the first kind of projectile; 0 while inactive.
    float AverageBulletSpeed() const;
    float AverageRange() const;

    /// Raises the cadence for a while, by at most its base.
    void Boost(float booster) { _currentBoostModifer += booster; }

    /// Creates the projectiles of one shot, while no job runs. `entityIndex` is the owner id that they carry, and
    /// `upgradeModifier` multiplies their number. Gives the deviated aim or, for `RandomInDeviation`, one more draw.
    static Vec3 CreateParticleShot(const halvorn::WeaponConfiguration& weapon, Vec3 aimDirection, Vec3 bulletSpawnPoint,
                                   Team team, int entityIndex, int weaponIndex, int parentEntityId,
                                   float speedModifier = 1, bool ignoreDeviation = false, float lifeTime = OwnLifeTime,
                                   float upgradeModifier = 1);

    /// The owner id of a slot's projectiles, which for a robot also tells the hand.
    static int EntityValueIndexToOwnerId(int entityIndex, bool isLeft, Team team);
    /// The slot that an owner id belongs to.
    static int OwnerIdToEntityValueIndex(int ownerId);

protected:
    void Update() override;
    void OnDestroy() override;

private:
    bool CanOperate() const;
    void UpdateWarmUp();
    void Shoot();
    Vec3 AimDirection() const;
    void CreateMuzzleFlash(Vec3 direction);

    const Settings& _settings;
    CombatController* _combatController = nullptr;
    const CharacterModuleConfiguration* _module = nullptr;
    halvorn::WeaponConfiguration* _weapon = nullptr;
    bool _isLeft = false;
    bool _isUpgraded = false;
    /// The owner id of its projectiles, and its place in the horde's table of weapons.
    int _dataIndex = -1;
    int _weaponConfigurationIndex = -1;
    Handle<SceneObject> _weaponRoot;
    Vec3 _bulletSpawnPointOffset{};
    /// Carries the muzzle flashes.
    Handle<SceneObject> _bulletSpawnTransform;
    WeaponSounds _sounds;

    bool _isShooting = false;
    float _nextShootTime = -1;
    float _warmUpPercentage = 0;
    float _currentBoostModifer = 0;
};

} // namespace halvorn
