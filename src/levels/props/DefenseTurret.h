#pragma once

#include <string>
#include <vector>

#include "data/enums/EntityEnums.h"
#include "engine/audio/VoiceHandle.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "levels/props/TurretRhythm.h"

namespace halvorn {

class ClipPlayer;
class EntityConfiguration;
class Fields;
class ParticleConfiguration;
class WeaponConfiguration;

NAMED_ENUM(DefenseModeType, ClosestPlayer = 0, ConstantRotation);

/// A prop of the boss area that fights for the boss. From the start of the fight it switches on and off in a rhythm,
/// and while on it aims or spins and fires its entity kind's weapon. Actions can silence all turrets for a while.
class DefenseTurret : public Component {
public:
    struct Settings {
        DefenseModeType DefenseMode = DefenseModeType::ClosestPlayer;
        Vec3 Rotation{}; ///< Degrees a second about the rotator's own axes, in ConstantRotation.

        /// Names of objects or bones: the part that turns, if any, and the muzzles.
        std::string AimRotator;
        std::vector<std::string> BulletSpawnPoints;

        /// Clips of the prop's ClipPlayer; empty for none.
        std::string FireAnimation;
        std::string ActivationAnimation;
        std::string DeactivationAnimation;

        /// Above 0 it aims and fires only while a player is farther away than this; below 0, always.
        float TriggerDistance = -1;
        float RandomOffset = 0; ///< How far from the muzzle a shot may start.

        /// Seconds between switches, by the kind of level. With none it never switches.
        std::vector<float> ActivationIntervallsNormal;
        std::vector<float> ActivationIntervallsSuperior;
        std::vector<float> ActivationIntervallsElite;
        bool ActionvationIntervallStart = true; ///< Whether it begins the fight switched on.

        /// Whether its shots fade when it is silenced.
        bool DestroyProjectileOnDeactivation = false;

        void Describe(Fields& fields);
    };

    explicit DefenseTurret(const Settings& settings);

    /// While above 0, every turret of the level is off.
    static int AttackBlockerCount();
    static void SetAttackBlockerCount(int count);

    /// Gives the weapon, range, rate, turning speed and sounds.
    const EntityConfiguration* Configuration() const { return _configuration; }
    void SetConfiguration(const EntityConfiguration* configuration) { _configuration = configuration; }

    /// The slot of the prop's entity.
    int PropId() const { return _propId; }
    void SetPropId(int propId);

    bool IsActivated() const { return _isActivated; }

protected:
    void Start() override;
    void LateUpdate() override;

private:
    /// A particle that the turret may have to take back.
    struct TrackedParticle {
        const ParticleConfiguration* Kind = nullptr;
        int Id = -1;
    };

    struct Muzzle {
        Handle<SceneObject> Point;
        TrackedParticle Projectile;
        TrackedParticle Flash;
    };

    void FindParts();
    void HandleOnBossCombatStarted();
    void Activate();
    void Deactivate();
    void Interrupt();
    void Resume();

    void TargetClosestPlayer();
    void Spin();
    void ShootWeapon();
    void FireBeams(const WeaponConfiguration& weapon, Muzzle& muzzle) const;
    void FireShot(const WeaponConfiguration& weapon, Muzzle& muzzle) const;
    void Flash(const WeaponConfiguration& weapon, Muzzle& muzzle) const;
    float LifeTimeOf(const ParticleConfiguration& kind) const;
    TrackedParticle Attach(const ParticleConfiguration& kind, SceneObject& point, float lifeTime,
                           int weaponIndex) const;
    void FadeOut(TrackedParticle& tracked) const;

    void PlayClip(const std::string& name) const;
    void SetEntityState(EntityState state, bool forceAnimationUpdate) const;

    const Settings& _settings;
    const EntityConfiguration* _configuration = nullptr;
    int _propId = -1;
    int _mainWeaponIndex = -1;

    Handle<SceneObject> _aimRotator;
    Handle<ClipPlayer> _animation;
    std::vector<Muzzle> _muzzles;

    TurretRhythm _rhythm;
    bool _isActivated = false;
    bool _wasActivated = false; ///< Before the interruption.
    float _nextShootTime = -1;
    int _lastShootFrame = -1;
    int _lastDeactivateFrame = -1;
    VoiceHandle _loopedSoundResult;
};

} // namespace halvorn
