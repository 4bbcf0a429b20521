/*
 * Binds the fields of the particle settings to their limits, and checks the rules that span
 * several fields. `Describe` passes one `Fields` through eight functions, grouped by what the
 * settings are used for. `Finish` compares lists with each other and with the pools of their
 * kinds, while `Verify` hands the whole object to the content check. The comparisons in `Finish`
 * dereference kinds and index by enum value, so they need the required fields filled and the
 * counts right.
 */
#include "particles/ParticleSettings.h"

#include "data/enums/EntityEnums.h"
#include "data/particles/ParticleConfiguration.h"
#include "data/particles/ParticleEmissionConfiguration.h"
#include "engine/assets/Fields.h"
#include "engine/graphics/Material.h"
#include "particles/ParticleChecks.h"

#include <algorithm>

namespace halvorn {
namespace {

// The messages in `CheckNumbers` and `CheckFloor` spell out "ten" and "four", so a change to the
// digit or scrap count has to reach them too.
constexpr size_t PlayerCount = 4;
constexpr size_t DigitCount = 10;
constexpr size_t ScrapVariants = 4;
/// A cell must keep a texel at the lowest resolution.
constexpr int SmallestGridSize = 8;

// An empty list passes. Each entry is dereferenced, so none may be null.
bool AreAllIn(ParticleRenderType pool, const ParticleSettings::Kinds& kinds) {
    return std::ranges::all_of(kinds, [pool](const ParticleConfiguration* kind) { return kind->RenderType() == pool; });
}

void CheckNumbers(const ParticleSettings& settings, AssetProblems& problems) {
    // The miss marker goes in first: the list is then never empty, and `pieces[0]` below is the
    // kind whose pool all the others must share.
    ParticleSettings::Kinds pieces{settings.MissedParticleConfiguration};
    for (const DamageNumberType type : EnumValues<DamageNumberType>()) {
        // Indexed by enum value, so there must be a set for each type, including `Miss`.
        const DamageNumberSet& set = settings.DamageNumberSets[ToIndex(type)];
        // `Miss` may have any number of digits, even none, since its text is a marker of its own.
        // Any digits it does have still join the pool check below.
        problems.Require(type == DamageNumberType::Miss || set.Numbers.size() == DigitCount, "damageNumberSets",
                         fmt::format("{} needs ten digits", EnumName(type)));
        pieces.insert(pieces.end(), set.Numbers.begin(), set.Numbers.end());
        if (set.Icon)
            pieces.push_back(set.Icon);
    }
    problems.Require(AreAllIn(pieces[0]->RenderType(), pieces), "damageNumberSets",
                     "all digits and icons must be in the pool of the miss marker");
}

void CheckFloor(const ParticleSettings& settings, AssetProblems& problems) {
    // The setting is the side of a square: 2 stands for 4 variants, so 12 kinds pass as 3 levels
    // for each, and 10 fail. A side of 0 would divide by zero here, which the minimum of 1 in
    // `DescribeFloor` rules out as a valid setting.
    const size_t side = settings.BloodParticleVariationAmountSqrt;
    problems.Require(settings.BloodParticleConfigurations.size() % (side * side) == 0, "bloodParticleConfigurations",
                     "needs the same number of levels for each variant");
    // Three thresholds need exactly 12 kinds. Adding a threshold therefore means adding four kinds
    // with it.
    problems.Require(settings.ScrapParticleConfigurations.size() == ScrapVariants * settings.MinScrapAmounts.size(),
                     "scrapParticleConfigurations", "needs four kinds for each threshold");
    // Equal neighbours pass: 5, 5, 9 counts as ascending, 5, 9, 7 does not.
    problems.Require(std::ranges::is_sorted(settings.MinScrapAmounts), "minScrapAmounts", "must ascend");
    problems.Require(settings.SparkleInterval.min > 0, "sparkleInterval", "must be above 0");
    // The field's name travels with its list, so that a problem names the list at fault. The
    // pointers avoid copying the lists.
    for (const auto& [field, kinds] :
         {std::pair{"bloodParticleConfigurations", &settings.BloodParticleConfigurations},
          {"floorImpactSmallParticleConfigurations", &settings.FloorImpactSmallParticleConfigurations},
          {"floorImpactMediumParticleConfigurations", &settings.FloorImpactMediumParticleConfigurations},
          {"floorImpactBigParticleConfigurations", &settings.FloorImpactBigParticleConfigurations}})
        problems.Require(AreAllIn(ParticleRenderType::Multiplicative, *kinds), field, "must be Multiplicative");
}

} // namespace

void DamageNumberSet::Describe(Fields& fields) {
    // May be null: `CheckNumbers` leaves a missing icon out of the pool check.
    FIELD(Icon);
    // Not marked as required, because the `Miss` set may have no digits. The entries are
    // dereferenced in `CheckNumbers`, so a null among them must not get through.
    FIELD(Numbers).NoGaps();
}

void ParticleAtlasSettings::Describe(Fields& fields) {
    FIELD(GridSize).Min(SmallestGridSize);
    // The bound is the value that `GridSize` holds when this line runs, and the same goes for the
    // height. With a grid size of 64, a width of 63 is too small and 64 is enough.
    FIELD(Width).Min(GridSize);
    FIELD(Height).Min(GridSize);
    FIELD(IsAdditive);
    FIELD(IsMultiplicative);
}

void ParticleSettings::Describe(Fields& fields) {
    DescribePools(fields);
    DescribeBars(fields);
    DescribeMarkers(fields);
    DescribeBosses(fields);
    DescribeEffects(fields);
    DescribeNumbers(fields);
    DescribeFloor(fields);
    DescribeLoot(fields);
}

void ParticleSettings::DescribePools(Fields& fields) {
    FIELD(MaximumParticlesPerRenderType).Min(1);
    FIELD(PriorityParticleCounts).Min(0);
    FIELD(MaxFloorImpactsPerFrame).Min(0);
    FIELD(Materials).Required();
    FIELD(Atlases);
    FIELD(PreloadedParticleConfigurations).NoGaps();
}

void ParticleSettings::DescribeBars(Fields& fields) {
    FIELD(HealthBarEnemyParticleConfiguration).Required();
    FIELD(HealthBarAllyParticleConfiguration).Required();
    FIELD(HealthBarEnemyLooseParticleConfiguration).Required();
    FIELD(HealthBarAllyLooseParticleConfiguration).Required();
    FIELD(HealthBarShieldParticleConfiguration).Required();
    FIELD(HealthBarShieldLooseParticleConfiguration).Required();
    FIELD(HealthBarBackgroundParticleConfiguration).Required();
    FIELD(AmmunitionBarParticleConfiguration).Required();
    FIELD(AmmunitionBarReloadParticleConfiguration).Required();
    FIELD(AmmunitionBarBackgroundParticleConfiguration).Required();
    FIELD(ProgressBarParticleConfiguration).Required();
    FIELD(ProgressBarBackgroundParticleConfiguration).Required();
    FIELD(MaxLooseHealthFeedbackDelay);
    FIELD(MaxLooseHealthFeedbackLerpDuration).Positive();
    FIELD(PlayerHealthBarOffset);
    FIELD(PlayerAmmunitionBarOffset);
    FIELD(PlayerHealthBarScaleMultiplier);
    FIELD(PlayerAmmunitionBarScaleMultiplier);
    FIELD(ProgressBarScaleMultiplier);
    FIELD(StatusIconOffset);
    FIELD(StatusIconHorizontalDistance);
}

void ParticleSettings::DescribeMarkers(Fields& fields) {
    FIELD(LaserPointerParticleConfiguration).Required();
    FIELD(LaserPointerAlpha);
    // One kind for each player, so exactly four. The marker shown on cooldown is a single kind
    // that all of them share.
    FIELD(AimMarkerGroundParticleConfigurations).Required().Count(PlayerCount);
    FIELD(AimMarkerGroundOnCooldownParticleConfiguration).Required();
    FIELD(AimMarkerAlpha);
    FIELD(AimMarkerBlockedAlpha);
    FIELD(DamageAreaMarkerCircleAllyParticleConfiguration).Required();
    FIELD(DamageAreaMarkerCircleAllyTimerParticleConfiguration).Required();
    FIELD(DamageAreaMarkerCircleEnemyParticleConfiguration).Required();
    FIELD(DamageAreaMarkerCircleEnemyTimerParticleConfiguration).Required();
    FIELD(DamageAreaMarkerScaleModifier);
}

void ParticleSettings::DescribeBosses(Fields& fields) {
    FIELD(BossHighlight).Required();
    FIELD(BossActionUsageParticleConfigurations).Required();
    FIELD(BossWarningOffset);
    FIELD(BossActionMarginRight);
    FIELD(ClampMarginTop);
    FIELD(ClampMarginBottom);
    FIELD(ClampMarginSides);
}

void ParticleSettings::DescribeEffects(Fields& fields) {
    FIELD(PlayerShieldParticleConfiguration).Required();
    FIELD(BossShieldParticleConfiguration).Required();
    FIELD(PoisonParticleConfiguration).Required();
    FIELD(DroneExplosionParticleConfiguration).Required();
    FIELD(CrackParticleConfigurations).Required();
    FIELD(GoreImpactEmission).Required();
    FIELD(MinParticleKillEmissionMultiple);
    FIELD(MaxParticleKillEmissionMultiple);
    FIELD(MinParticleImpactEmissionMultiple);
    FIELD(MaxParticleImpactEmissionMultiple);
    FIELD(NightShadowLerp);
    FIELD(GoreAlpha);
    FIELD(GoreAlphaNight);
}

void ParticleSettings::DescribeNumbers(Fields& fields) {
    // The count follows the enum, because `CheckNumbers` uses the type's index to find its set. A
    // new damage number type makes existing settings one set short until it is added, and that set
    // needs ten digits of its own.
    FIELD(DamageNumberSets).Required().Count(EnumValues<DamageNumberType>().size());
    FIELD(MissedParticleConfiguration).Required();
    FIELD(DamageNumberDamageRange);
    FIELD(DamageNumberScaleRange);
    FIELD(DamageNumberInitialMultiplier);
    FIELD(DamageNumberShrinkDuration);
    FIELD(DamageNumberInitialPush);
    FIELD(DamageNumberInitialPushDampener);
    FIELD(DamageNumberSpacing);
}

void ParticleSettings::DescribeFloor(Fields& fields) {
    FIELD(BloodParticleConfigurations).Required();
    // `CheckFloor` divides by the square of this, so it can't be 0.
    FIELD(BloodParticleVariationAmountSqrt).Min(1);
    FIELD(MarginBlood);
    FIELD(BloodOffsetMuliplier);
    FIELD(ScrapParticleConfigurations).Required();
    // The length of this list also decides how many scrap kinds are needed, at four for each
    // entry.
    FIELD(MinScrapAmounts).Required();
    FIELD(SparkleParticleConfiguration).Required();
    // `CheckFloor` looks at the lower end of this range again, and requires it to be above 0.
    FIELD(SparkleInterval).Positive();
    FIELD(FloorImpactSmallParticleConfigurations).Required();
    FIELD(FloorImpactMediumParticleConfigurations).Required();
    FIELD(FloorImpactBigParticleConfigurations).Required();
    FIELD(FloorImpactStartAlpha);
    FIELD(FloorImpactAlphaIncrementOnMultiHit);
    FIELD(FloorImpactAlphaMaximum);
}

void ParticleSettings::DescribeLoot(Fields& fields) {
    // These four lists are sized by the pickup types, so a new type has to be added to each of
    // them at once.
    FIELD(PickupParticleConfigurations).Required().Count(EnumValues<PickupType>().size());
    FIELD(PickupParticleEmissionConfigurations).Required().Count(EnumValues<PickupType>().size());
    FIELD(PickupCollectParticleConfigurations).Required().Count(EnumValues<PickupType>().size());
    FIELD(PickupCollectParticleEmissionConfigurations).Required().Count(EnumValues<PickupType>().size());
    FIELD(ScrapIconParticleConfiguration).Required();
    FIELD(HealthIconParticleConfiguration).Required();
    FIELD(ItemIconParticleConfigurations).Required();
}

// Call it only when the fields hold their final values. `CheckNumbers` reads the miss marker's
// pool without a null test, and `CheckFloor` divides by the blood variation setting.
void ParticleSettings::Finish(AssetProblems& problems) {
    CheckNumbers(*this, problems);
    CheckFloor(*this, problems);
}

// Changes nothing here itself: a rule about the particles' content belongs in
// `CheckParticleContent`, one about how these lists fit together in `Finish`.
void ParticleSettings::Verify(AssetProblems& problems) {
    CheckParticleContent(*this, problems);
}

} // namespace halvorn
