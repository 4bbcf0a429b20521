#pragma once

#include "core/utils/FloatRange.h"
#include "engine/assets/Asset.h"

namespace halvorn {

class ImpactParticleEmissionConfiguration;

/// Buckets that a window reaches beyond the camera's view; negative ones shrink it.
struct WindowMargins {
    int Top = 0;
    int Bottom = 0;
    int Sides = 0;

    void Describe(Fields& fields);
};

/// The horde's capacities and tuning. Times are seconds, angles degrees and distances world units unless stated.
class HordeSettings : public Asset {
public:
    void Describe(Fields& fields) override;

    /// For development: these switch off the start enemies, the refilling of groups and the waves.
    bool DisableSpawning = false;
    bool DisableGroups = false;
    bool DisableWaves = false;

    int MaximumEntities = 4096;
    int MaximumPlayerTeamEntities = 100;
    /// Any more of one kind move and can be hit, but are not drawn, fire nothing and give nothing.
    int MaximumVisibleEntitiesOfType = 100;
    int MaximumVisiblePropsOfType = 4;
    int MaxGoreImpacts = 128;
    int MaximumPickups = 64;

    /// Where entities are drawn, where they may open fire early, and where they are updated at all.
    WindowMargins VisibleMargins{.Top = 0, .Bottom = 2, .Sides = 1};
    WindowMargins AllowedToShootMargins{.Top = -1, .Bottom = 1, .Sides = 0};
    WindowMargins MovementMargins{.Top = 3, .Bottom = 5, .Sides = 3};

    /// How far to either side of straight ahead an entity may attack.
    float EntityViewAngle = 22.5f;
    /// Limits how far entities aim ahead of a moving target.
    float MaxPrediction = 1;
    /// Buckets within which a walker minds its neighbours, and the distance at which it minds anything.
    int EntityAvoidRange = 5;
    int WallAvoidRange = 25;
    /// The radius of a wall bucket as an obstacle, in buckets.
    float AvoidEdgeMultiplier = 1;
    /// The share of the missing speed gained in a second, and the radians that a heading turns in one.
    float EntityVelocityLerp = 5;
    float EntityRotationLerp = 5;

    int AnimationRandomRange = 32;
    /// The weight of the turning clips.
    float RotationWeight = 0.5f;
    /// A hit makes its victim flash and dip this far.
    float HitFeedbackDuration = 0.2f;
    float HitFeedbackMovement = 0.01f;
    /// The tilt of a frozen body, the roll of a dissolving one, and the stretch of a dissolving gore chunk.
    float FreezeRotationOffset = 0.001f;
    float DissolveRotationOffset = 0.01f;
    float DissolveScaleOffset = 0.01f;
    /// From death until the corpse is gone.
    float DissolveDuration = 0.1f;
    /// What a hit on a player or boss throws up. May be null.
    ImpactParticleEmissionConfiguration* PlayerImpactEmission = nullptr;

    /// The side of the cells that each get one prop, and how far from its cell's middle a prop may stand, in buckets.
    int PropsDistance = 10;
    int PropsPositionOffset = 3;
    /// Tries after the first.
    int PropsPlaceAttempts = 3;
    float PropsPerlinScale = 5;
    float PropsStartPointClearance = 3;
    float PropsEndPointClearance = 10;
    /// How deep a prop on a wall sinks into it.
    float PropsSinkIn = 0.2f;
    /// For each bucket of open floor, and for each beside a wall.
    float LitterChance = 0.03f;
    float LitterChanceEdges = 0.05f;
    float FreeDistanceToStartPoint = 12;
    /// More start enemies, as a share: for each Ilsebet among the players, and while cows stand in for them.
    float KatoroExtraEnemies = 0.2f;
    float CowsExtraEnemies = 0.2f;

    /// Buckets inside the visible window at which waves come from the edge, and from which they come out of the floor.
    int WaveVisibleSpawnOffset = 3;
    int WaveSpawnOnScreenOffset = 8;
    /// From the crack in the floor to whatever climbs out of it.
    float WaveSpawnOnScreenDelay = 0.5f;
    int WavePlaceAttempts = 5;

    /// The share of a poison that is left after each tick.
    float DefaultPoisonReductionRate = 0.5f;
    float PoisonIntervalPlayer = 1;
    float PoisonInterval = 0.5f;
    /// From the end of a level to the menu.
    float LoadLevelDelay = 3;

    /// For each hit sphere of a victim.
    float GoreSpawnChance = 0.2f;
    FloatRange GoreSpawnStartSpeed{1, 2};
    float GoreKnockbackInfluence = 1;
    float GoreGravity = -1;
    /// Added to a chunk's horizontal speed.
    float GoreSpeedDampening = 0.5f;
    float GoreGroundBloodIncrement = 0;
    /// The share of its speed that a chunk keeps in a bounce.
    FloatRange GoreBounceSpeedDampening{0, 0};
    float GoreBounceDissolveChance = 0.5f;
    float GoreMinimumBounceSpeed = 1;
    float GoreMaxRandomBounceDeflectionAngle = 10;
    /// Once this share of the gore's visible places is in use, chunks that lie still begin to dissolve.
    float ProbsSpawnLimit = 0.8f;

    int PickupDefaultHealing = 100;
    float PickupDefaultAmmo = 0.8f;
    float PickupDefaultCooldown = 0.25f;
    float PickupFloorOffset = 0.5f;

private:
    void DescribeLimits(Fields& fields);
    void DescribeBehaviour(Fields& fields);
    void DescribeLook(Fields& fields);
    void DescribePopulation(Fields& fields);
    void DescribeCombat(Fields& fields);
    void DescribeGore(Fields& fields);
};

} // namespace halvorn
