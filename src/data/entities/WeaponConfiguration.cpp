/*
 * Binds a weapon's authored values, derives its damage rate, ammunition rate and price from them,
 * and hands its assets on to a visitor. The derived figures are computed afresh from the fields on
 * each call, so they reflect the authored weapon only once Describe has run. The
 * WeaponConfigurationData constructor copies plain numbers, so a later change to the configuration
 * does not reach an existing copy.
 */
#include "data/entities/WeaponConfiguration.h"

#include "core/audio/AudioData.h"
#include "data/GameSources.h"
#include "data/actions/ActionConfiguration.h"
#include "data/entities/WeaponConfigurationData.h"
#include "data/particles/ParticleConfiguration.h"
#include "engine/assets/Fields.h"

namespace halvorn {
namespace {

constexpr float SecondsPerMinute = 60.0f;
/// What a point of poison is worth against a point of direct damage.
constexpr float PoisonWeight = 1.5f;

} // namespace

// Critical hits and weak points are left out. Physical damage averaging 15 and 4 poison make 15 +
// 4 * 1.5 = 21 per projectile; at 120 rounds per minute and 3 projectiles per shot that is 21 * 2
// * 3 = 126.
float WeaponConfiguration::DamagePerSecond() const {
    const float perProjectile = _damagePhysicalBase.GetAverageValueInRange() +
                                _damageEnergyBase.GetAverageValueInRange() + _damageFrostBase.GetAverageValueInRange() +
                                _damageChemicalBase.GetAverageValueInRange() + _poisonBase * PoisonWeight;
    return perProjectile * (_roundsPerMinuteBase / SecondsPerMinute) * static_cast<float>(_projectilesPerShot);
}

// The cost counts per shot, however many projectiles it has: 300 rounds per minute at a cost of 2
// use 10 a second.
float WeaponConfiguration::AmmoConsumptionPerSecond() const {
    return _roundsPerMinuteBase / SecondsPerMinute * static_cast<float>(_ammunitionCost);
}

int WeaponConfiguration::Costs() const {
    const CatalogueSource* catalogue = CatalogueSource::Current();
    if (!catalogue)
        return -1;
    float worth = DamagePerSecond();
    // A weapon with both effects gets the factor once. It scales the damage, so a weapon that
    // freezes but has neither damage nor poison is still priced at 0.
    if (_freezeBase > 0.0f || _explosionRangeBase > 0.0f)
        worth *= catalogue->FreezeOrExplosionCostModifer();
    return ToInt(catalogue->WeaponCostsModifier() * worth);
}

void WeaponConfiguration::Describe(Fields& fields) {
    FIELD(_projectileParticles).NoGaps();
    FIELD(_muzzleParticles).NoGaps();
    FIELD(_impactActions).NoGaps();
    FIELD(_isProjectileParented);
    // Zero is allowed: both per-second figures are then 0, as neither divides by the rate.
    FIELD(_roundsPerMinuteBase).Min(0);
    FIELD(_ammunitionCost).Min(0);
    FIELD(_projectilesPerShot).Min(0);
    DescribeDamage(fields);
    DescribeHandling(fields);
    DescribeSounds(fields);
}

void WeaponConfiguration::DescribeDamage(Fields& fields) {
    FIELD(_damagePhysicalBase);
    FIELD(_damageEnergyBase);
    FIELD(_damageFrostBase);
    FIELD(_damageChemicalBase);
    FIELD(_weakPointDamageModifier);
    FIELD(_criticalChanceBase);
    FIELD(_criticalDamageModifier);
    FIELD(_explosionRangeBase);
    FIELD(_knockbackBase);
    FIELD(_freezeBase);
    FIELD(_poisonBase);
}

void WeaponConfiguration::DescribeHandling(Fields& fields) {
    FIELD(_warmUpDuration).Min(0);
    FIELD(_coolDownDuration).Min(0);
    FIELD(_screenShake);
    FIELD(_deviation);
    FIELD(_shotPattern);
    FIELD(_patternDeviation);
    FIELD(_verticalSpread).Range(0, 1);
    FIELD(_maximumRecoil);
    FIELD(_timeToFullRecoil);
    FIELD(_recoilResetRatio);
    FIELD(_recoilBase);
    FIELD(_recoilResetBase);
    FIELD(_minimumRecoilBase);
    FIELD(_maximumRecoilBase);
}

void WeaponConfiguration::DescribeSounds(Fields& fields) {
    FIELD(_soundShoot);
    FIELD(_soundReload);
    FIELD(_soundFoley);
    FIELD(_soundCharge);
    FIELD(_isPlayingChargeSoundWhileWarmingUp);
    FIELD(_isPlayingChargeSoundWhileCoolingDown);
    FIELD(_isPlayingChargeSoundWhileFullyCharged);
    FIELD(_soundTriggerDown);
    FIELD(_soundTriggerUp);
}

void WeaponConfiguration::VisitParts(PartVisitor& visit) {
    // Other visitors see none of these assets. Sounds are passed on even when null.
    if (!visit.WantsGameSceneParts())
        return;
    visit(_projectileParticles, _muzzleParticles, _impactActions);
    visit(_soundShoot, _soundReload, _soundFoley, _soundCharge, _soundTriggerDown, _soundTriggerUp);
}

// The multiplier is stored beside the base values and not applied to them, so they keep the
// authored numbers.
WeaponConfigurationData::WeaponConfigurationData(const WeaponConfiguration& configuration, float upgradeMultiplier)
    : RoundsPerMinuteBase(configuration.RoundsPerMinuteBase()), DamagePhysicalBase(configuration.DamagePhysicalBase()),
      DamageEnergyBase(configuration.DamageEnergyBase()), DamageFrostBase(configuration.DamageFrostBase()),
      DamageChemicalBase(configuration.DamageChemicalBase()),
      WeakPointDamageModifier(configuration.WeakPointDamageModifier()),
      CriticalChanceBase(configuration.CriticalChanceBase()),
      CriticalDamageModifier(configuration.CriticalDamageModifier()),
      ExplosionRangeBase(configuration.ExplosionRangeBase()), KnockbackBase(configuration.KnockbackBase()),
      FreezeBase(configuration.FreezeBase()), PoisonBase(configuration.PoisonBase()),
      UpgradeMultiplier(upgradeMultiplier) {}

} // namespace halvorn
