#pragma once

#include "core/utils/FloatRange.h"
#include "data/ConfigurationAsset.h"
#include "data/enums/EntityEnums.h"
#include "data/enums/ParticleEnums.h"
#include "engine/math/Vector.h"

#include <memory>

namespace halvorn {

class AudioData;
class ParticleConfiguration;
class ParticleEmissionConfiguration;
class Texture;

/// The fields of a `ParticleConfiguration`, kept apart so that they can be copied, which an asset cannot.
class ParticleValues {
protected:
    int _id = -1;
    Texture* _texture = nullptr;
    ParticleType _type = ParticleType::Default;
    ParticleRenderType _renderType = ParticleRenderType::Additive;
    bool _isBlood = false;
    ParticleOrientationType _orientation = ParticleOrientationType::Billboard;
    Vec3 _localOffset{0.0f};
    float _colorShift = 0.0f;
    FloatRange _lifeTimeRange{1.0f, 1.0f};
    bool _flipX = false;
    FloatRange _rotationRange{0.0f, 0.0f};

    bool _isTargettingSameTeam = false;
    ParticleMovementType _movementType = ParticleMovementType::Ballistic;
    Vec3 _parentOffset{0.0f};
    FloatRange _startSpeedRange{0.0f, 0.0f};
    float _maximumSpeed = -1.0f;
    float _acceleration = 0.0f;
    float _rotationSpeed = 0.0f;
    float _gravity = 0.0f;
    float _orbitRadius = 1.0f;
    float _turnspeed = 1.0f;
    float _detectionRange = 10.0f;
    float _startTrackingDistance = 1.0f;
    float _startTrackingDelay = 0.5f;
    bool _targetMustBeInFront = false;
    float _changeAngleMinimum = 0.0f;
    float _changeAngleMaximum = 0.0f;
    float _changeIntervalMinimum = 0.1f;
    float _changeIntervalMaximum = 0.2f;
    float _changeLerp = 0.2f;

    Vec2 _baseScale{1.0f};
    FloatRange _scaleRange{1.0f, 1.0f};
    float _scaleInDuration = -1.0f;
    float _startScaleMultiplier = 0.0f;
    float _scaleOutDuration = -1.0f;
    float _endScaleMultiplier = 0.0f;
    FloatRange _alphaRange{1.0f, 1.0f};
    float _fadeInDuration = -1.0f;
    float _startAlpha = 0.0f;
    float _fadeOutDuration = -1.0f;
    float _endAlpha = 0.0f;
    bool _noLightNoAlpha = false;

    bool _isDoingDamage = false;
    bool _isExploding = false;
    ExplosionDetectionMode _explosionDetectionMode = ExplosionDetectionMode::ScreenSpaceHitSpheres;
    bool _killWithOwner = false;
    bool _isCollidingWithEntity = false;
    ParticleCollisionBehaviourType _collisionBehaviourEntity = ParticleCollisionBehaviourType::KillOrPenetrate;
    float _armDelay = 0.0f;
    float _basePenetrationChance = 0.0f;
    float _maxRandomPenetrationDeflectionAngle = 10.0f;
    BucketFloorBurnParticleSize _floorImpactDecalEntityHit = BucketFloorBurnParticleSize::None;
    bool _isCollidingWithGround = false;
    ParticleCollisionBehaviourType _collisionBehaviourGround = ParticleCollisionBehaviourType::KillOrPenetrate;
    BucketFloorBurnParticleSize _floorImpactDecalKill = BucketFloorBurnParticleSize::None;
    float _floorMaterialImpactScaleMultiplier = -1.0f;
    BucketFloorBurnParticleSize _floorImpactDecalBounce = BucketFloorBurnParticleSize::None;
    float _groundBloodIncrement = 0.0f;
    float _speedDampening = 0.5f;
    float _minimumBounceSpeed = 1.0f;
    float _maxRandomBounceDeflectionAngle = 10.0f;

    bool _isCreatingMaterialImpactSound = false;
    AudioData* _impactSound = nullptr;
    AudioData* _bounceSound = nullptr;
    ParticleEmissionConfiguration* _impactParticleEmission = nullptr;
    ParticleEmissionConfiguration* _killParticleEmission = nullptr;
    ParticleEmissionConfiguration* _subParticleEmission = nullptr;
    ParticleConfiguration* _hostileForm = nullptr;
    FloatRange _subParticleIntervalRange{-1.0f, -1.0f};
    FloatRange _subParticleDistanceRange{-1.0f, -1.0f};
    bool _useTextureSheetAnimation = false;
    IVec2 _textureSheetAnimationTiling{4, 4};
    float _textureSheetAnimationFPS = 25.0f;

    Texture* _overrideTexture = nullptr;
};

/// One kind of particle: a projectile, flash, shadow, bar, digit, raindrop or overlay element. Times are seconds,
/// angles degrees and speeds world units per second. The jobs read its `ParticleConfigurationData` instead.
class ParticleConfiguration : public ConfigurationAsset, private ParticleValues {
public:
    /// The key in the particle registry. Unless authored, it is derived from the asset's name.
    int Id() const { return _id; }
    /// The authored image; see `MainTexture`.
    halvorn::Texture* Texture() const { return _texture; }
    ParticleType Type() const { return _type; }
    ParticleRenderType RenderType() const { return _renderType; }
    bool IsBlood() const { return _isBlood; }
    ParticleOrientationType Orientation() const { return _orientation; }
    /// Where the quad is drawn relative to the particle, in units of its scale.
    Vec3 Offset() const { return _localOffset; }
    /// Whether the image is mirrored in the atlas.
    bool FlipX() const { return _flipX; }

    bool IsTargettingSameTeam() const { return _isTargettingSameTeam; }
    ParticleMovementType MovementType() const { return _movementType; }
    /// The offset from the parent while attached.
    Vec3 ParentOffset() const { return _parentOffset; }
    /// A limit only when above 0.
    float MaximumSpeed() const { return _maximumSpeed; }
    float Acceleration() const { return _acceleration; }
    float RotationSpeed() const { return _rotationSpeed; }
    float Gravity() const { return _gravity; }
    float OrbitRadius() const { return _orbitRadius; }
    /// How fast a homing particle turns.
    float Turnspeed() const { return _turnspeed; }
    float DetectionRange() const { return _detectionRange; }
    float StartTrackingDistance() const { return _startTrackingDistance; }
    float StartTrackingDelay() const { return _startTrackingDelay; }
    bool TargetMustBeInFront() const { return _targetMustBeInFront; }
    /// A missile wobbles by an angle between these two, changing at an interval between the next two.
    float ChangeAngleMinimum() const { return _changeAngleMinimum; }
    float ChangeAngleMaximum() const { return _changeAngleMaximum; }
    float ChangeIntervalMinimum() const { return _changeIntervalMinimum; }
    float ChangeIntervalMaximum() const { return _changeIntervalMaximum; }
    /// Seconds that a missile takes to reach a new wobble angle; above 0.
    float ChangeLerp() const { return _changeLerp; }

    Vec2 BaseScale() const { return _baseScale; }
    FloatRange ScaleRange() const { return _scaleRange; }
    /// Negative for none, as are the durations of the scale-out and both fades.
    float ScaleInDuration() const { return _scaleInDuration; }
    float StartScaleMultiplier() const { return _startScaleMultiplier; }
    float ScaleOutDuration() const { return _scaleOutDuration; }
    float EndScaleMutliplier() const { return _endScaleMultiplier; }
    FloatRange AlphaRange() const { return _alphaRange; }
    float FadeInDuration() const { return _fadeInDuration; }
    float StartAlpha() const { return _startAlpha; }
    float FadeOutDuration() const { return _fadeOutDuration; }
    float EndAlpha() const { return _endAlpha; }
    /// Whether the particle is shaded by the first player's flashlight.
    bool NoLightNoAlpha() const { return _noLightNoAlpha; }

    bool IsDoingDamage() const { return _isDoingDamage; }
    bool IsExploding() const { return _isExploding; }
    halvorn::ExplosionDetectionMode ExplosionDetectionMode() const { return _explosionDetectionMode; }
    bool KillWithOwner() const { return _killWithOwner; }
    bool IsCollidingWithEntity() const { return _isCollidingWithEntity; }
    ParticleCollisionBehaviourType CollisionBehaviourEntity() const { return _collisionBehaviourEntity; }
    /// The time after its creation before the particle can hit a body.
    float ArmDelay() const { return _armDelay; }
    float BasePenetrationChance() const { return _basePenetrationChance; }
    float MaxRandomPenetrationDeflectionAngle() const { return _maxRandomPenetrationDeflectionAngle; }
    BucketFloorBurnParticleSize FloorImpactDecalEntityHit() const { return _floorImpactDecalEntityHit; }
    bool IsCollidingWithGround() const { return _isCollidingWithGround; }
    ParticleCollisionBehaviourType CollisionBehaviourGround() const { return _collisionBehaviourGround; }
    BucketFloorBurnParticleSize FloorImpactDecalKill() const { return _floorImpactDecalKill; }
    /// The size of the floor's own impact effect where this particle lands.
    float FloorMaterialImpactScaleMultiplier() const { return _floorMaterialImpactScaleMultiplier; }
    BucketFloorBurnParticleSize FloorImpactDecalBounce() const { return _floorImpactDecalBounce; }
    /// How much blood the particle leaves on the floor, 0 to 1.
    float GroundBloodIncrement() const { return _groundBloodIncrement; }
    /// The factor on the speed at each bounce.
    float SpeedDampening() const { return _speedDampening; }
    float MinimumBounceSpeed() const { return _minimumBounceSpeed; }
    float MaxRandomBounceDeflectionAngle() const { return _maxRandomBounceDeflectionAngle; }

    /// Whether an impact plays the sound of the material that was hit.
    bool IsCreatingImpactSound() const { return _isCreatingMaterialImpactSound; }
    AudioData* ImpactSound() const { return _impactSound; }
    AudioData* BounceSound() const { return _bounceSound; }
    /// Emitted on impact, at death and along the path. Each may be null.
    ParticleEmissionConfiguration* ImpactParticleEmissionConfiguration() const { return _impactParticleEmission; }
    ParticleEmissionConfiguration* KillParticleEmissionConfiguration() const { return _killParticleEmission; }
    ParticleEmissionConfiguration* SubParticleEmissionConfiguration() const { return _subParticleEmission; }
    /// What a boss fires in place of a players' shot, which is cool-coloured; may be null.
    ParticleConfiguration* HostileForm() const { return _hostileForm; }
    /// The form this shot takes when the team fires it.
    const ParticleConfiguration& FormFiredBy(Team team) const {
        return team == Team::Enemy && _hostileForm ? *_hostileForm : *this;
    }
    /// The time and the distance between path emissions; each counts only with a maximum above 0.
    FloatRange SubParticleIntervalRange() const { return _subParticleIntervalRange; }
    FloatRange SubParticleDistanceRange() const { return _subParticleDistanceRange; }
    bool UseTextureSheetAnimation() const { return _useTextureSheetAnimation; }

    /// The override when one is set, else the authored image. May be null.
    halvorn::Texture* MainTexture() const { return _overrideTexture ? _overrideTexture : _texture; }
    /// An image shown in place of the authored one until the scene ends, such as an item's icon.
    halvorn::Texture* OverrideTexture() const { return _overrideTexture; }
    void SetOverrideTexture(halvorn::Texture* texture) { _overrideTexture = texture; }
    /// The hue shift baked into the atlas image, 0 to 1. That of blood follows the blood colour setting.
    float ColorShift() const;
    void SetColorShift(float colorShift) { _colorShift = colorShift; }

    float MinimumLifeTimeInRange() const { return _lifeTimeRange.min; }
    float MaximumLifeTimeInRange() const { return _lifeTimeRange.max; }
    float AverageLifeTime() const { return _lifeTimeRange.GetAverageValueInRange(); }
    float AverageStartSpeed() const { return _startSpeedRange.GetAverageValueInRange(); }
    float RandomLifeTimeInRange() const { return _lifeTimeRange.GetRandomValueInRange(); }
    float RandomStartSpeedInRange() const { return _startSpeedRange.GetRandomValueInRange(); }
    float RandomAlphaInRange() const { return _alphaRange.GetRandomValueInRange(); }
    float RandomRotationInRange() const { return _rotationRange.GetRandomValueInRange(); }
    /// The base scale times one random factor.
    Vec2 RandomScaleInRange() const { return _baseScale * _scaleRange.GetRandomValueInRange(); }

    bool IsMissile() const { return IsHoming() || _movementType == ParticleMovementType::Missile_Dull; }
    bool IsHoming() const {
        return _movementType == ParticleMovementType::Missile_Homing ||
               _movementType == ParticleMovementType::Orbital_Beam;
    }

    /// Columns and rows of the image; (1, 1) without sheet animation.
    IVec2 TextureSheetAnimationTiling() const {
        return _useTextureSheetAnimation ? _textureSheetAnimationTiling : IVec2(1, 1);
    }
    /// The frames of the authored tiling, whether or not the sheet is animated.
    int TextureSheetAnimationDimension() const {
        return _textureSheetAnimationTiling.x * _textureSheetAnimationTiling.y;
    }
    /// −1 without sheet animation.
    float TextureSheetAnimationFPS() const { return _useTextureSheetAnimation ? _textureSheetAnimationFPS : -1.0f; }

    /// A copy for use at run time, with an id below those of all authored kinds. It leaves out the sounds and the
    /// blood, owner, bounce-decal, floor-impact and tiling settings.
    std::unique_ptr<ParticleConfiguration> Clone() const;

    void Describe(Fields& fields) override;
    void Finish(AssetProblems& problems) override;
    /// Whether the two shots differ at most in their look, sound and what they leave behind.
    bool MovesAndHitsAs(const ParticleConfiguration& other) const;
    AssetKey Key() const override;
    void VisitParts(PartVisitor& visit) override;

private:
    void ReleaseSceneState() override { _overrideTexture = nullptr; }
    void DescribeLook(Fields& fields);
    void DescribeMotion(Fields& fields);
    void DescribeCollisions(Fields& fields);
    void DescribeEffects(Fields& fields);
};

} // namespace halvorn
