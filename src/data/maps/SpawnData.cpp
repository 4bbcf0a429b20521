/*
 * Declares a map's enemy lists and spawn timings, and swaps the lists for the cows. The public
 * getters of the four lists go through OrCows on every call, so their answer can change during a
 * run, whereas VisitParts takes the authored lists and the cows alike.
 */
#include "data/maps/SpawnData.h"

#include "data/GameSources.h"
#include "data/entities/EntityConfiguration.h"
#include "engine/assets/Fields.h"

namespace halvorn {

void WeightedSpawnConfigurationWrapper::Describe(Fields& fields) {
    FIELD(_entity).Required();
    FIELD(_weight).Min(0);
}

const SpawnList& SpawnData::OrCows(const SpawnList& list) const {
    // A map without cows keeps its own lists even with the trophy leg, and then the run's progress
    // is not asked for.
    return HasCows() && RunSource::CurrentProgress().HasTrophyLeg ? _cowsEntities : list;
}

void SpawnData::Describe(Fields& fields) {
    FIELD(_startEntities);
    FIELD(_startSpawnChance);
    FIELD(_startDefaultStates).Count(1, AnimatedEntityStateCount);

    FIELD(_groupEntities);
    FIELD(_groupsDefaultStates).Count(1, AnimatedEntityStateCount);
    FIELD(_groupsWasVisibleStates).Count(1, AnimatedEntityStateCount);
    FIELD(_groupsStopSpawnAfterGettingVisible);
    FIELD(_groupRadiusRange).Min(0);
    FIELD(_groupEntityAmountRange).Min(0);
    FIELD(_groupRefillIntervalRange).Min(0);
    FIELD(_groupDistance).Positive();
    FIELD(_groupPositionOffset).Min(0);

    FIELD(_waveEntities);
    FIELD(_entityWaveSpawnAmount).Min(0);
    FIELD(_bossWaveSpawnAmount).Min(0);
    FIELD(_bossWaveSpawnInterval).Min(0);
    FIELD(_minimumEntityWaveInterval).Min(0);

    FIELD(_spawnEntities);
    FIELD(_cowsEntities);
}

void SpawnData::VisitParts(PartVisitor& visit) const {
    for (const SpawnList* list : AllLists())
        for (const auto& entry : *list)
            visit(entry.EntityConfiguration());
}

} // namespace halvorn
