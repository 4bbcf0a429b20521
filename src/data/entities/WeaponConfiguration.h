#pragma once

#include "core/utils/FloatRange.h"
#include "data/ConfigurationAsset.h"
#include "data/enums/EntityEnums.h"

#include <vector>

namespace halvorn {

class ActionConfiguration;
class AudioData;
class ParticleConfiguration;

/// A weapon of an enemy, module, drone or action result. Times are seconds and angles degrees. Its sounds may be
/// null, but no entry of a list is. The jobs read its `WeaponConfigurationData` instead.
class WeaponConfiguration : public ConfigurationAsset {
public:
    /// The first one sets the speed by which an enemy aims ahead.
    const std::vector<ParticleConfiguration*>& ProjetileParticleConfigurations() const { return _projectileParticles; }
    const std::vector<ParticleConfiguration*>& MuzzleParticleConfigurations() const { return _muzzleParticles; }
    /// Given to whatever a projectile hits.
    const std::vector<ActionConfiguration*>& ImpactActions() const { return _impactActions; }
    /// Whether projectiles stay attached to the shooter.
    bool IsParented() const { return _isProjectileParented; }
    float RoundsPerMinuteBase() const { return _roundsPerMinuteBase; }
    int AmmunitionCost() const { return _ammunitionCost; }
    int ProjectilesPerShot() const { return _projectilesPerShot; }

    /// The damage of one projectile, by kind.
    FloatRange DamagePhysicalBase() const { return _damagePhysicalBase; }
    FloatRange DamageEnergyBase() const { return _damageEnergyBase; }
    FloatRange DamageFrostBase() const { return _damageFrostBase; }
    FloatRange DamageChemicalBase() const { return _damageChemicalBase; }
    float WeakPointDamageModifier() const { return _weakPointDamageModifier; }
    float CriticalChanceBase() const { return _criticalChanceBase; }
    float CriticalDamageModifier() const { return _criticalDamageModifier; }
    float ExplosionRangeBase() const { return _explosionRangeBase; }
    float KnockbackBase() const { return _knockbackBase; }
    float FreezeBase() const { return _freezeBase; }
    float PoisonBase() const { return _poisonBase; }

    float WarmUpDuration() const { return _warmUpDuration; }
    float CoolDownDuration() const { return _coolDownDuration; }
    float ScreenShake() const { return _screenShake; }
    /// The random error of the aim.
    float Deviation() const { return _deviation; }
    ProjectileShotPattern ShotPattern() const { return _shotPattern; }
    /// The angle of the pattern.
    float PatternDeviation() const { return _patternDeviation; }
    /// The share of the spread that also applies upwards, 0 to 1.
    float VerticalSpread() const { return _verticalSpread; }
    /// The recoil values can be authored, but nothing in the game reads them.
    float MaximumRecoil() const { return _maximumRecoil; }
    float TimeToFullRecoil() const { return _timeToFullRecoil; }
    float RecoilResetRatio() const { return _recoilResetRatio; }
    float RecoilBase() const { return _recoilBase; }
    float RecoilResetBase() const { return _recoilResetBase; }
    float MinimumRecoilBase() const { return _minimumRecoilBase; }
    float MaximumRecoilBase() const { return _maximumRecoilBase; }

    AudioData* SoundShoot() const { return _soundShoot; }
    AudioData* SoundReload() const { return _soundReload; }
    AudioData* SoundFoley() const { return _soundFoley; }
    AudioData* SoundCharge() const { return _soundCharge; }
    bool IsPlayingChargeSoundWhileWarmingUp() const { return _isPlayingChargeSoundWhileWarmingUp; }
    bool IsPlayingChargeSoundWhileCoolingDown() const { return _isPlayingChargeSoundWhileCoolingDown; }
    bool IsPlayingChargeSoundWhileFullyCharged() const { return _isPlayingChargeSoundWhileFullyCharged; }
    AudioData* SoundTriggerDown() const { return _soundTriggerDown; }
    AudioData* SoundTriggerUp() const { return _soundTriggerUp; }

    /// The mean damage of all projectiles fired in a second, poison included.
    float DamagePerSecond() const;
    float AmmoConsumptionPerSecond() const;
    /// What the weapon adds to the price of its module; −1 without a catalogue.
    int Costs() const;

    void Describe(Fields& fields) override;
    void VisitParts(PartVisitor& visit) override;

private:
    void DescribeDamage(Fields& fields);
    void DescribeHandling(Fields& fields);
    void DescribeSounds(Fields& fields);

    std::vector<ParticleConfiguration*> _projectileParticles;
    std::vector<ParticleConfiguration*> _muzzleParticles;
    std::vector<ActionConfiguration*> _impactActions;
    bool _isProjectileParented = false;
    float _roundsPerMinuteBase = 0.0f;
    int _ammunitionCost = 1;
    int _projectilesPerShot = 1;

    FloatRange _damagePhysicalBase{0.0f, 0.0f};
    FloatRange _damageEnergyBase{0.0f, 0.0f};
    FloatRange _damageFrostBase{0.0f, 0.0f};
    FloatRange _damageChemicalBase{0.0f, 0.0f};
    float _weakPointDamageModifier = 0.5f;
    float _criticalChanceBase = 0.1f;
    float _criticalDamageModifier = 0.5f;
    float _explosionRangeBase = 0.0f;
    float _knockbackBase = 0.0f;
    float _freezeBase = 0.0f;
    float _poisonBase = 0.0f;

    float _warmUpDuration = 0.06f;
    float _coolDownDuration = 0.06f;
    float _screenShake = 0.0f;
    float _deviation = 5.0f;
    ProjectileShotPattern _shotPattern = ProjectileShotPattern::RandomInDeviation;
    float _patternDeviation = 10.0f;
    float _verticalSpread = 0.1f;
    float _maximumRecoil = 22.5f;
    float _timeToFullRecoil = 4.0f;
    float _recoilResetRatio = 1.0f;
    float _recoilBase = 0.0f;
    float _recoilResetBase = 0.0f;
    float _minimumRecoilBase = 0.0f;
    float _maximumRecoilBase = 0.0f;

    AudioData* _soundShoot = nullptr;
    AudioData* _soundReload = nullptr;
    AudioData* _soundFoley = nullptr;
    AudioData* _soundCharge = nullptr;
    bool _isPlayingChargeSoundWhileWarmingUp = true;
    bool _isPlayingChargeSoundWhileCoolingDown = true;
    bool _isPlayingChargeSoundWhileFullyCharged = true;
    AudioData* _soundTriggerDown = nullptr;
    AudioData* _soundTriggerUp = nullptr;
};

} // namespace halvorn
