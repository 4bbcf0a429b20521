/*
 * Gathers the kinds of a level into one numbered list and builds the weighted tables that draw
 * from it. The order of appends in the constructor fixes the numbers, and `_entityTypeCount` is
 * the border between crowds and props. `Append` extends the configurations, their data and their
 * hit spheres together, so one number leads to all three.
 */
#include "horde/EntityCatalog.h"

#include "data/entities/EntityConfiguration.h"
#include "data/maps/MapConfiguration.h"
#include "engine/math/Random.h"

#include <algorithm>

namespace halvorn {

void SpawnTable::Add(int prototyp, int weight) {
    _entries.push_back({prototyp, weight});
    _totalWeight += weight;
}

std::optional<int> SpawnTable::Draw() const {
    return Choose(Random::Range(0, _totalWeight + 1));
}

// With weights 2 and 3, rolls 0 to 2 fall on the first entry and 3 to 5 on the second; a 6 would
// run off the end and give nothing.
std::optional<int> SpawnTable::Choose(int roll) const {
    for (const Entry& entry : _entries) {
        roll -= entry.Weight;
        if (roll <= 0)
            return entry.Prototyp;
    }
    return std::nullopt;
}

EntityCatalog::Sources EntityCatalog::Sources::Of(const MapConfiguration& map) {
    return {&map.Spawns(), map.Litter(), map.Gore(), map.Props(), map.Chest()};
}

EntityCatalog::EntityCatalog(const Sources& sources) {
    if (sources.Spawns)
        AddSpawnLists(*sources.Spawns);
    _litter = Append(sources.Litter);
    _gore = Append(sources.Gore);
    // Must be read after the gore and before the first prop, since `IsProp` compares against it.
    _entityTypeCount = Count();

    for (EntityConfiguration* prop : sources.Props)
        Append(prop);
    // Counted before the chest is appended, so the chest is not included here, though the loop
    // below does cover it.
    _propTypeCount = Count() - _entityTypeCount;
    _chest = Append(sources.Chest);

    for (int prop = _entityTypeCount; prop < Count(); ++prop)
        _maxPropPushRadius = std::max(_maxPropPushRadius, (*this)[prop].PlayerPushRadius());
}

int EntityCatalog::GetPrototyp(const EntityConfiguration* configuration) const {
    const auto found = std::ranges::find(_configurations, configuration);
    return found != _configurations.end() ? static_cast<int>(found - _configurations.begin()) : NoKind;
}

void EntityCatalog::AddSpawnLists(const SpawnData& spawns) {
    _start = AddSpawnList(spawns.StartEntities());
    _groups = AddSpawnList(spawns.GroupEntities());
    _summons = AddSpawnList(spawns.SpawnEntities());
    _wave = AddSpawnList(spawns.WaveEntities());
    // Must follow the wave list above, which has given these configurations the numbers looked up
    // here.
    for (const WeightedSpawnConfigurationWrapper& entry : spawns.WaveEntities())
        if (entry.EntityConfiguration()->HasSpawnAnimation())
            _animatedWave.Add(GetPrototyp(entry.EntityConfiguration()), entry.Weight());
}

SpawnTable EntityCatalog::AddSpawnList(const SpawnList& list) {
    SpawnTable table;
    for (const WeightedSpawnConfigurationWrapper& entry : list) {
        const int known = GetPrototyp(entry.EntityConfiguration());
        // A configuration found in several lists keeps one number, while each table holds its own
        // weight for it.
        table.Add(known != NoKind ? known : Append(entry.EntityConfiguration()), entry.Weight());
    }
    return table;
}

int EntityCatalog::Append(EntityConfiguration* configuration) {
    if (!configuration)
        return NoKind;
    _configurations.push_back(configuration);
    _maxHeight = std::max(_maxHeight, _configurationDatas.emplace_back(*configuration).EntityHeight);
    // `SpheresOf` finds a kind's spheres at `prototyp * SphereCount`, so each configuration has to
    // supply exactly `SphereCount` of them or the later kinds would be misaligned.
    for (const HitSphere& sphere : configuration->HitSpheres())
        _hitSphereDatas.emplace_back(sphere);
    return Count() - 1;
}

} // namespace halvorn
