/*
 * Describes the horde's tuning values to a `Fields` visitor, with bounds on those that have a
 * restricted range. `HordeSettings::Describe` is the way in and passes one visitor through six
 * helpers, grouped by subject. The window margins are records of their own, with their own
 * `Describe`. The defaults are the member initialisers in the header.
 */
#include "horde/HordeSettings.h"

#include "data/particles/ParticleEmissionConfiguration.h"
#include "engine/assets/Fields.h"

namespace halvorn {

// No margin has a lower bound, because a negative one is legitimate: `AllowedToShootMargins` has a
// top of -1 by default.
void WindowMargins::Describe(Fields& fields) {
    FIELD(Top);
    FIELD(Bottom);
    FIELD(Sides);
}

void HordeSettings::Describe(Fields& fields) {
    DescribeLimits(fields);
    DescribeBehaviour(fields);
    DescribeLook(fields);
    DescribePopulation(fields);
    DescribeCombat(fields);
    DescribeGore(fields);
}

void HordeSettings::DescribeLimits(Fields& fields) {
    FIELD(DisableSpawning);
    FIELD(DisableGroups);
    FIELD(DisableWaves);
    FIELD(MaximumEntities).Positive();
    // `EntityStore` passes this to `reserve`, where a negative number would turn into an enormous
    // unsigned size. At 0, `AddPlayerSummon` refuses every summon.
    FIELD(MaximumPlayerTeamEntities).Min(0);
    FIELD(MaximumVisibleEntitiesOfType).Positive();
    FIELD(MaximumVisiblePropsOfType).Positive();
    FIELD(MaxGoreImpacts).Min(0);
    FIELD(MaximumPickups).Min(0);
    FIELD(VisibleMargins);
    FIELD(AllowedToShootMargins);
    FIELD(MovementMargins);
}

void HordeSettings::DescribeBehaviour(Fields& fields) {
    // Measured to one side, so 180 covers the full circle and the default of 22.5 gives a cone of
    // 45 degrees.
    FIELD(EntityViewAngle).Range(0, 180);
    FIELD(MaxPrediction).Min(0);
    FIELD(EntityAvoidRange).Min(0);
    FIELD(WallAvoidRange).Min(0);
    FIELD(AvoidEdgeMultiplier).Min(0);
    FIELD(EntityVelocityLerp).Min(0);
    FIELD(EntityRotationLerp).Min(0);
}

void HordeSettings::DescribeLook(Fields& fields) {
    FIELD(AnimationRandomRange).Positive();
    FIELD(RotationWeight);
    FIELD(HitFeedbackDuration).Positive();
    FIELD(HitFeedbackMovement);
    FIELD(FreezeRotationOffset);
    FIELD(DissolveRotationOffset);
    FIELD(DissolveScaleOffset);
    FIELD(DissolveDuration).Positive();
    FIELD(PlayerImpactEmission);
}

void HordeSettings::DescribePopulation(Fields& fields) {
    FIELD(PropsDistance).Positive();
    FIELD(PropsPositionOffset).Min(0);
    // 0 still leaves the first try; the default of 3 makes four in all.
    FIELD(PropsPlaceAttempts).Min(0);
    FIELD(PropsPerlinScale);
    FIELD(PropsStartPointClearance);
    FIELD(PropsEndPointClearance);
    FIELD(PropsSinkIn);
    FIELD(LitterChance).Range(0, 1);
    FIELD(LitterChanceEdges).Range(0, 1);
    FIELD(FreeDistanceToStartPoint);
    FIELD(KatoroExtraEnemies);
    FIELD(CowsExtraEnemies);
    FIELD(WaveVisibleSpawnOffset);
    FIELD(WaveSpawnOnScreenOffset);
    FIELD(WaveSpawnOnScreenDelay).Min(0);
    FIELD(WavePlaceAttempts).Min(0);
}

void HordeSettings::DescribeCombat(Fields& fields) {
    // A share that is kept, not lost: at 0.5, a poison of 8 goes to 4, then 2, then 1.
    FIELD(DefaultPoisonReductionRate).Min(0);
    FIELD(PoisonIntervalPlayer).Min(0);
    FIELD(PoisonInterval).Min(0);
    FIELD(LoadLevelDelay).Min(0);
    FIELD(PickupDefaultHealing);
    FIELD(PickupDefaultAmmo);
    FIELD(PickupDefaultCooldown);
    FIELD(PickupFloorOffset);
}

void HordeSettings::DescribeGore(Fields& fields) {
    FIELD(GoreSpawnChance).Range(0, 1);
    FIELD(GoreSpawnStartSpeed);
    FIELD(GoreKnockbackInfluence);
    FIELD(GoreGravity);
    FIELD(GoreSpeedDampening);
    FIELD(GoreGroundBloodIncrement).Range(0, 1);
    FIELD(GoreBounceSpeedDampening).Min(0);
    FIELD(GoreBounceDissolveChance).Range(0, 1);
    FIELD(GoreMinimumBounceSpeed).Min(0);
    FIELD(GoreMaxRandomBounceDeflectionAngle);
    // A share of the places, not a count: at 0.8, with 100 places, dissolving begins at 80.
    FIELD(ProbsSpawnLimit).Min(0);
}

} // namespace halvorn
