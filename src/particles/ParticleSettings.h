#pragma once

#include "core/utils/FloatRange.h"
#include "data/enums/ParticleEnums.h"
#include "engine/assets/Asset.h"

#include <array>
#include <vector>

namespace halvorn {

class ImpactParticleEmissionConfiguration;
class Material;
class ParticleConfiguration;
class ParticleEmissionConfiguration;

/// The look of one type of floating number.
struct DamageNumberSet {
    /// Drawn in front of the digits; may be null.
    ParticleConfiguration* Icon = nullptr;
    /// The digits 0 to 9.
    std::vector<ParticleConfiguration*> Numbers;

    void Describe(Fields& fields);
};

/// How the images of one pool are baked.
struct ParticleAtlasSettings {
    /// The side of a cell, and the size of the whole area, in texels at full resolution.
    int GridSize = 64;
    int Width = 2048;
    int Height = 2048;
    /// The images lie on black, or on white, instead of on nothing.
    bool IsAdditive = false;
    bool IsMultiplicative = false;

    void Describe(Fields& fields);
};

/// The particle system's pools, tuning and own kinds. In loaded content no kind is null and every list is complete.
class ParticleSettings : public Asset {
public:
    using Kind = ParticleConfiguration*;
    using Kinds = std::vector<ParticleConfiguration*>;
    using Emissions = std::vector<ParticleEmissionConfiguration*>;
    template <class T>
    using PerPool = std::array<T, ParticleRenderTypeCount>;

    void Describe(Fields& fields) override;
    void Finish(AssetProblems& problems) override;
    void Verify(AssetProblems& problems) override;

    PerPool<int> MaximumParticlesPerRenderType{512, 4096, 512, 512};
    /// The slots of each pool that decorative particles leave free.
    PerPool<int> PriorityParticleCounts{0, 512, 0, 0};
    int MaxFloorImpactsPerFrame = 512;
    PerPool<Material*> Materials{};
    PerPool<ParticleAtlasSettings> Atlases{};
    /// Kinds that no user registers.
    Kinds PreloadedParticleConfigurations;

    Kind HealthBarEnemyParticleConfiguration = nullptr;
    Kind HealthBarAllyParticleConfiguration = nullptr;
    Kind HealthBarEnemyLooseParticleConfiguration = nullptr;
    Kind HealthBarAllyLooseParticleConfiguration = nullptr;
    Kind HealthBarShieldParticleConfiguration = nullptr;
    Kind HealthBarShieldLooseParticleConfiguration = nullptr;
    Kind HealthBarBackgroundParticleConfiguration = nullptr;
    Kind AmmunitionBarParticleConfiguration = nullptr;
    Kind AmmunitionBarReloadParticleConfiguration = nullptr;
    Kind AmmunitionBarBackgroundParticleConfiguration = nullptr;
    Kind ProgressBarParticleConfiguration = nullptr;
    Kind ProgressBarBackgroundParticleConfiguration = nullptr;
    /// Seconds that the lost part of a bar stays, and then takes to shrink.
    float MaxLooseHealthFeedbackDelay = 0.5f;
    float MaxLooseHealthFeedbackLerpDuration = 0.5f;
    float PlayerHealthBarOffset = 2;
    float PlayerAmmunitionBarOffset = 1.9f;
    float PlayerHealthBarScaleMultiplier = 1.5f;
    float PlayerAmmunitionBarScaleMultiplier = 2.5f;
    float ProgressBarScaleMultiplier = 2.5f;
    float StatusIconOffset = 0.4f;
    float StatusIconHorizontalDistance = 0.25f;

    Kind LaserPointerParticleConfiguration = nullptr;
    float LaserPointerAlpha = 0.15f;
    /// One for each player.
    Kinds AimMarkerGroundParticleConfigurations;
    Kind AimMarkerGroundOnCooldownParticleConfiguration = nullptr;
    float AimMarkerAlpha = 1;
    float AimMarkerBlockedAlpha = 0.2f;
    Kind DamageAreaMarkerCircleAllyParticleConfiguration = nullptr;
    Kind DamageAreaMarkerCircleAllyTimerParticleConfiguration = nullptr;
    Kind DamageAreaMarkerCircleEnemyParticleConfiguration = nullptr;
    Kind DamageAreaMarkerCircleEnemyTimerParticleConfiguration = nullptr;
    float DamageAreaMarkerScaleModifier = 1.08f;

    Kind BossHighlight = nullptr;
    /// At 8 × the boss's index + the equipment type.
    Kinds BossActionUsageParticleConfigurations;
    Vec2 BossWarningOffset{0};
    float BossActionMarginRight = 1.5f;
    /// How far beyond the visible floor a boss's bar and warning may go.
    float ClampMarginTop = 2;
    float ClampMarginBottom = 2;
    float ClampMarginSides = 2;

    Kind PlayerShieldParticleConfiguration = nullptr;
    Kind BossShieldParticleConfiguration = nullptr;
    Kind PoisonParticleConfiguration = nullptr;
    Kind DroneExplosionParticleConfiguration = nullptr;
    Kinds CrackParticleConfigurations;
    ImpactParticleEmissionConfiguration* GoreImpactEmission = nullptr;
    /// The limits on how much a projectile's damage scales its emissions.
    float MinParticleKillEmissionMultiple = 0.5f;
    float MaxParticleKillEmissionMultiple = 3;
    float MinParticleImpactEmissionMultiple = 0.5f;
    float MaxParticleImpactEmissionMultiple = 3;
    float NightShadowLerp = 3;
    /// The full alpha of the shadows of flying pieces.
    float GoreAlpha = 0.6f;
    float GoreAlphaNight = 0.8f;

    /// One for each DamageNumberType.
    std::vector<DamageNumberSet> DamageNumberSets;
    Kind MissedParticleConfiguration = nullptr;
    FloatRange DamageNumberDamageRange{1, 50000};
    FloatRange DamageNumberScaleRange{0.5f, 10};
    float DamageNumberInitialMultiplier = 2;
    float DamageNumberShrinkDuration = 0.3f;
    float DamageNumberInitialPush = 1;
    float DamageNumberInitialPushDampener = 0.3f;
    float DamageNumberSpacing = 0.3f;

    /// Groups of levels from light to heavy, one group for each cell of a square pattern with the side below.
    Kinds BloodParticleConfigurations;
    int BloodParticleVariationAmountSqrt = 2;
    /// Buckets around the visible floor that are decorated too.
    float MarginBlood = 2;
    float BloodOffsetMuliplier = 1;
    /// Four groups of as many levels as there are thresholds.
    Kinds ScrapParticleConfigurations;
    std::vector<int> MinScrapAmounts;
    Kind SparkleParticleConfiguration = nullptr;
    FloatRange SparkleInterval{0, 0};
    Kinds FloorImpactSmallParticleConfigurations;
    Kinds FloorImpactMediumParticleConfigurations;
    Kinds FloorImpactBigParticleConfigurations;
    float FloorImpactStartAlpha = 0.5f;
    float FloorImpactAlphaIncrementOnMultiHit = 0.1f;
    float FloorImpactAlphaMaximum = 0.9f;

    /// One for each PickupType.
    Kinds PickupParticleConfigurations;
    Emissions PickupParticleEmissionConfigurations;
    Kinds PickupCollectParticleConfigurations;
    Emissions PickupCollectParticleEmissionConfigurations;
    Kind ScrapIconParticleConfiguration = nullptr;
    Kind HealthIconParticleConfiguration = nullptr;
    /// Icon i shows the level's reward item i.
    Kinds ItemIconParticleConfigurations;

private:
    void DescribePools(Fields& fields);
    void DescribeBars(Fields& fields);
    void DescribeMarkers(Fields& fields);
    void DescribeBosses(Fields& fields);
    void DescribeEffects(Fields& fields);
    void DescribeNumbers(Fields& fields);
    void DescribeFloor(Fields& fields);
    void DescribeLoot(Fields& fields);
};

} // namespace halvorn
