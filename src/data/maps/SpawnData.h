#pragma once

#include "core/utils/FloatRange.h"
#include "core/utils/IntRange.h"
#include "data/enums/EntityEnums.h"
#include "engine/math/Curve.h"

#include <array>
#include <vector>

namespace halvorn {

class EntityConfiguration;
class Fields;
class PartVisitor;

/// One entry of a spawn list.
class WeightedSpawnConfigurationWrapper {
public:
    /// How often the entry is picked, relative to the others of its list.
    int Weight() const { return _weight; }
    /// Never null.
    halvorn::EntityConfiguration* EntityConfiguration() const { return _entity; }

    void Describe(Fields& fields);

private:
    int _weight = 1;
    halvorn::EntityConfiguration* _entity = nullptr;
};

using SpawnList = std::vector<WeightedSpawnConfigurationWrapper>;

/// Which enemies a map has: from the start, in groups that refill, in waves and as summons. While a player holds the
/// trophy leg, the map's cows stand in for all four lists. Distances are in buckets, times in seconds.
class SpawnData {
public:
    const SpawnList& StartEntities() const { return OrCows(_startEntities); }
    const SpawnList& GroupEntities() const { return OrCows(_groupEntities); }
    const SpawnList& WaveEntities() const { return OrCows(_waveEntities); }
    const SpawnList& SpawnEntities() const { return OrCows(_spawnEntities); }
    bool HasCows() const { return !_cowsEntities.empty(); }
    /// The four lists as they are authored, and the cows.
    std::array<const SpawnList*, 5> AllLists() const {
        return {&_startEntities, &_groupEntities, &_spawnEntities, &_waveEntities, &_cowsEntities};
    }

    /// The chance that a bucket starts with an enemy, over 0 to 1.
    const Curve& StartSpawnChance() const { return _startSpawnChance; }
    const std::vector<EntityState>& StartDefaultStates() const { return _startDefaultStates; }
    const std::vector<EntityState>& GroupsDefaultStates() const { return _groupsDefaultStates; }
    /// The states of a group's new members once the group has been seen.
    const std::vector<EntityState>& GroupsWasVisibleStates() const { return _groupsWasVisibleStates; }
    bool GroupsStopSpawnAfterGettingVisible() const { return _groupsStopSpawnAfterGettingVisible; }
    IntRange GroupRadiusRange() const { return _groupRadiusRange; }
    IntRange GroupEntityAmountRange() const { return _groupEntityAmountRange; }
    FloatRange GroupRefillIntervalRange() const { return _groupRefillIntervalRange; }
    int GroupDistance() const { return _groupDistance; }
    int GroupPositionOffset() const { return _groupPositionOffset; }
    IntRange EntityWaveSpawnAmount() const { return _entityWaveSpawnAmount; }
    IntRange BossWaveSpawnAmount() const { return _bossWaveSpawnAmount; }
    FloatRange BossWaveSpawnInterval() const { return _bossWaveSpawnInterval; }
    /// The shortest time between two waves that alerted enemies call.
    float MinimumEntityWaveInterval() const { return _minimumEntityWaveInterval; }

    void Describe(Fields& fields);
    void VisitParts(PartVisitor& visit) const;

private:
    const SpawnList& OrCows(const SpawnList& list) const;

    SpawnList _startEntities;
    SpawnList _groupEntities;
    SpawnList _waveEntities;
    SpawnList _spawnEntities;
    SpawnList _cowsEntities;

    Curve _startSpawnChance;
    std::vector<EntityState> _startDefaultStates{EntityState::Idle, EntityState::Wandering};
    std::vector<EntityState> _groupsDefaultStates{EntityState::Idle, EntityState::Wandering};
    std::vector<EntityState> _groupsWasVisibleStates{EntityState::Approaching};
    bool _groupsStopSpawnAfterGettingVisible = true;
    IntRange _groupRadiusRange{3, 5};
    IntRange _groupEntityAmountRange{5, 10};
    FloatRange _groupRefillIntervalRange{10.0f, 20.0f};
    int _groupDistance = 15;
    int _groupPositionOffset = 5;
    IntRange _entityWaveSpawnAmount{5, 10};
    IntRange _bossWaveSpawnAmount{5, 10};
    FloatRange _bossWaveSpawnInterval{8.0f, 12.0f};
    float _minimumEntityWaveInterval = 5.0f;
};

} // namespace halvorn
