#pragma once

#include "core/Constants.h"
#include "core/utils/FloatRange.h"
#include "core/utils/IntRange.h"
#include "data/ConfigurationAsset.h"
#include "data/entities/HitSphere.h"
#include "data/enums/EntityEnums.h"
#include "data/enums/MapEnums.h"
#include "data/stats/ValueModifier.h"
#include "engine/text/LocalizedText.h"

#include <array>
#include <vector>

namespace halvorn {

class ActionConfiguration;
class AnimationClip;
class AudioData;
class CrowdTemplate;
class ImpactParticleEmissionConfiguration;
class JsonValue;
class ObjectTemplate;
class ParticleConfiguration;
class WeaponConfiguration;

/// One kind of thing that fills an entity slot: an enemy, prop, chest, turret, piece of litter or gore chunk. Times
/// are seconds and distances world units. Every reference may be null, but no entry of a list is. The jobs read its
/// `EntityConfigurationData` instead.
class EntityConfiguration : public ConfigurationAsset {
public:
    /// The clips of one state, of which an entity plays one at random.
    struct Clips {
        std::vector<AnimationClip*> AnimationClips;

        /// Authored as one name or a list of names.
        friend void Transfer(JsonValue& json, Clips& clips);
    };

    /// Either text may be empty.
    const LocalizedText& Name() const { return _name; }
    const LocalizedText& Description() const { return _description; }
    /// The animated model of an enemy.
    CrowdTemplate* CrowdPrefab() const { return _crowdPrefab; }
    /// The model of a prop.
    ObjectTemplate* PropPrefab() const { return _propPrefab; }
    /// The models of a chest, of which each chest takes one at random.
    const std::vector<ObjectTemplate*>& ChestPrefabs() const { return _chestPrefabs; }
    bool IsBossAreaOnly() const { return _isBossAreaOnly; }
    bool IsWallProp() const { return _isWallProp; }
    halvorn::MaterialType MaterialType() const { return _materialType; }
    float RotationSpeed() const { return _rotationSpeed; }
    float AlertedDuration() const { return _alertedDuration; }
    FloatRange ScaleRange() const { return _scaleRange; }
    ParticleConfiguration* ShadowParticle() const { return _shadow; }
    ParticleConfiguration* ShadowParticleNight() const { return _shadowNight; }
    /// The shimmer shown when the shield is hit.
    ParticleConfiguration* ShieldConfiguration() const { return _shield; }
    /// Health and shield at creation, as shares of their maxima.
    float RelativeStartHealth() const { return _relativeStartHealth; }
    float RelativeStartShield() const { return _relativeStartShield; }

    float MovementSpeed() const { return _movementSpeed; }
    float WanderingSpeed() const { return _wanderingSpeed; }
    float MovementAnimationSpeedMultiplier() const { return _movementAnimationSpeedMultiplier; }
    float Radius() const { return _radius; }
    float PlayerPushRadius() const { return _playerPushRadius; }
    /// How many buckets the entity moves on after an attack.
    IntRange MoveAfterAttackBuckets() const { return _moveAfterAttackBuckets; }
    bool AlertAfterMoveAttack() const { return _alertAfterMoveAttack; }

    float PickupDropChance() const { return _pickupDropChance; }
    float ScrapDropChance() const { return _scrapDropChance; }
    IntRange ScrapDropAmount() const { return _scrapDropAmount; }
    int Experience() const { return _experience; }
    const std::vector<ValueModifier>& Modifiers() const { return _modifiers; }
    const std::vector<ActionConfiguration*>& Actions() const { return _actions; }

    halvorn::WeaponConfiguration* WeaponConfiguration() const { return _weapon; }
    float AttackRange() const { return _attackRange; }
    float AttackRangeTolerance() const { return _attackRangeTolerance; }
    float AttackDuration() const { return _attackDuration; }
    float DoNotRotateWhileAttackDuration() const { return _doNotRotateWhileAttackDuration; }
    /// The time from the start of an attack to its shot.
    float AttackSpawnDelay() const { return _attackSpawnDelay; }
    int AttackBurstAmount() const { return _attackBurstAmount; }
    float AttackBurstInterval() const { return _attackBurstInterval; }
    bool UseAimPrediction() const { return _usePrediction; }
    /// The muzzle, relative to the entity.
    Vec3 BulletSpawnOffset() const { return _bulletSpawnOffset; }
    EntityWieldingType Wielding() const { return _wielding; }
    ShootDirectionType ShootDirection() const { return _shootDirection; }
    bool AttackWhileMoving() const { return _attackWhileMoving; }
    bool AttackBerforeInRange() const { return _attackBerforeInRange; }

    /// Entry 1 is the centre of the body.
    const std::array<HitSphere, Constants::MaximumNumberOfHitSpheres>& HitSpheres() const { return _hitSpheres; }
    ImpactParticleEmissionConfiguration* ImpactEmission() const { return _impactEmission; }
    /// Pulls hit effects towards the centre, so that they do not float where a sphere is larger than the model.
    float ImpactToCenterOffset() const { return _impactToCenterOffset; }
    /// Whether the corpse dissolves and frees its slot.
    bool IsDissolving() const { return _isDissolving; }
    ImpactParticleEmissionConfiguration* DeathEmission() const { return _deathEmission; }
    Vec3 DeathEmissionPositionOffset() const { return _deathEmissionPositionOffset; }
    /// Euler angles in degrees.
    Vec3 DeathEmissionRotationOffset() const { return _deathEmissionRotationOffset; }
    AudioData* AlertedSound() const { return _alertedSound; }
    AudioData* AttackSound() const { return _attackSound; }
    AudioData* DeathSound() const { return _deathSound; }
    AudioData* LoopedSound() const { return _loopedSound; }

    /// Indexed by `EntityState`, as are the transition times.
    const std::array<Clips, AnimatedEntityStateCount>& AnimationClips() const { return _animationClips; }
    AnimationClip* TurnLeftClip() const { return _turnLeftClip; }
    AnimationClip* TurnRightClip() const { return _turnRightClip; }
    const std::array<float, AnimatedEntityStateCount>& TransitionTimes() const { return _transitionTimes; }

    float ToleratedAttackRange() const { return _attackRange + _attackRangeTolerance; }
    /// The clips of a state; none for `Blocked`.
    const std::vector<AnimationClip*>& ClipsOf(EntityState state) const;
    bool HasSpawnAnimation() const { return !ClipsOf(EntityState::Spawning).empty(); }

    /// The weapon that the enemy statistics show: a stand-in when one is authored, else the real one.
    halvorn::WeaponConfiguration* WeaponForStats() const { return _weaponForStats ? _weaponForStats : _weapon; }
    void InitializeWeaponForStats();
    void ReleaseWeaponForStats();

    /// The place of the weapon among those registered in this level; −1 before it is registered.
    int RuntimeWeaponIndex() const { return _runtimeWeaponConfigurationIndex; }
    void SetRuntimeWeaponIndex(int index) { _runtimeWeaponConfigurationIndex = index; }

    void Initialize() { InitializeAssetCatalog(); }
    void Describe(Fields& fields) override;
    void Finish(AssetProblems& problems) override;
    void Verify(AssetProblems& problems) override;
    void VisitParts(PartVisitor& visit) override;

private:
    void ReleaseSceneState() override { _runtimeWeaponConfigurationIndex = -1; }
    void DescribeBody(Fields& fields);
    void DescribeAttack(Fields& fields);
    void DescribeFeedback(Fields& fields);
    void DescribeAnimation(Fields& fields);

    LocalizedText _name;
    LocalizedText _description;
    CrowdTemplate* _crowdPrefab = nullptr;
    ObjectTemplate* _propPrefab = nullptr;
    std::vector<ObjectTemplate*> _chestPrefabs;
    bool _isBossAreaOnly = false;
    bool _isWallProp = false;
    halvorn::MaterialType _materialType = halvorn::MaterialType::Flesh;
    float _rotationSpeed = 1.0f;
    float _alertedDuration = 1.0f;
    FloatRange _scaleRange{1.0f, 1.0f};
    ParticleConfiguration* _shadow = nullptr;
    ParticleConfiguration* _shadowNight = nullptr;
    ParticleConfiguration* _shield = nullptr;
    float _relativeStartHealth = 1.0f;
    float _relativeStartShield = 1.0f;

    float _movementSpeed = 2.5f;
    float _wanderingSpeed = 1.0f;
    float _movementAnimationSpeedMultiplier = 1.0f;
    float _radius = 0.25f;
    float _playerPushRadius = 0.25f;
    IntRange _moveAfterAttackBuckets{0, 0};
    bool _alertAfterMoveAttack = false;

    float _pickupDropChance = 0.1f;
    float _scrapDropChance = 0.2f;
    IntRange _scrapDropAmount{10, 20};
    int _experience = 10;
    std::vector<ValueModifier> _modifiers{{EntityValueDataType::General_MaxHealth, ModBaseValue(500.0f)}};
    std::vector<ActionConfiguration*> _actions;

    halvorn::WeaponConfiguration* _weapon = nullptr;
    halvorn::WeaponConfiguration* _weaponForStats = nullptr;
    float _attackRange = 1.0f;
    float _attackRangeTolerance = 0.5f;
    float _attackDuration = 1.0f;
    float _doNotRotateWhileAttackDuration = -1.0f;
    float _attackSpawnDelay = 0.0f;
    int _attackBurstAmount = 0;
    float _attackBurstInterval = 0.0f;
    bool _usePrediction = true;
    Vec3 _bulletSpawnOffset{0.0f};
    EntityWieldingType _wielding = EntityWieldingType::Single;
    ShootDirectionType _shootDirection = ShootDirectionType::TargetCenter;
    bool _attackWhileMoving = false;
    bool _attackBerforeInRange = false;

    std::array<HitSphere, Constants::MaximumNumberOfHitSpheres> _hitSpheres{};
    ImpactParticleEmissionConfiguration* _impactEmission = nullptr;
    float _impactToCenterOffset = 0.2f;
    bool _isDissolving = true;
    ImpactParticleEmissionConfiguration* _deathEmission = nullptr;
    Vec3 _deathEmissionPositionOffset{0.0f};
    Vec3 _deathEmissionRotationOffset{0.0f};
    AudioData* _alertedSound = nullptr;
    AudioData* _attackSound = nullptr;
    AudioData* _deathSound = nullptr;
    AudioData* _loopedSound = nullptr;

    std::array<Clips, AnimatedEntityStateCount> _animationClips;
    AnimationClip* _turnLeftClip = nullptr;
    AnimationClip* _turnRightClip = nullptr;
    std::array<float, AnimatedEntityStateCount> _transitionTimes{};

    int _runtimeWeaponConfigurationIndex = -1;
};

} // namespace halvorn
