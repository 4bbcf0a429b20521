#pragma once

#include "horde/HordeState.h"

namespace halvorn {

/// What a new entity is to be.
struct SpawnRequest {
    int BucketIndex = -1;
    int Prototyp = EntityCatalog::NoKind;
    halvorn::Team Team = halvorn::Team::Enemy;
    /// Seconds that it lives; for ever unless above 0.
    float MaximumAge = -1;
    int GroupId = -1;
};

/// The one way in for enemies, summons, props and litter: it takes a slot, files the entity, and gives it its stats and
/// actions. It also finds summons a place beside their summoner.
class EntitySpawner {
public:
    /// An alerted time so long ago that an entity fights from its first frame.
    static constexpr float AlertedLongAgo = 0.1f;

    explicit EntitySpawner(HordeState& state) : _state(state) {}

    /// Creates an entity at the centre of a bucket; null when that fails. The caller then sets its state.
    EntityInstanceData* AddEntity(const SpawnRequest& request);
    /// An enemy drawn from a table, in one of the given states. Nothing comes of an empty table or list.
    EntityInstanceData* AddEnemy(int bucketIndex, const SpawnTable& table, std::span<const EntityState> states,
                                 int groupId = -1);

    /// See EntityManager.
    int AddSummon(int summonerId, Team team, float maximumAge, int prototypeIndex, bool sameBucket);
    void AddSummonInFront(int summonerId, Team team, Vec3 offset, float maximumAge, int prototypeIndex,
                          bool fallbackSpawnInSummonerBucket);

private:
    EntityInstanceData BuildRecord(int slot, const SpawnRequest& request) const;
    void GiveStats(int slot, const EntityConfiguration& kind);
    void GiveActions(int slot, const EntityConfiguration& kind) const;

    bool CanHoldSummon(IVec2 cell) const;
    EntityInstanceData* SpawnInBucket(int summonerId, int prototypeIndex, IVec2 cell, Team team, float maximumAge);
    void AddSummonerValues(int summonerId, int summonId);

    HordeState& _state;
};

} // namespace halvorn
