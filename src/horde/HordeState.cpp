/*
 * Keeps a level's grid buckets and slot records in step while entities come and go. An entity
 * enters through `Place`, becomes a corpse in `Kill`, which leaves it in its bucket, and goes
 * through `Release`. `GetEnemyPushes` only reads, finding neighbours by bucket and their records
 * by slot.
 */
#include "horde/HordeState.h"

#include "data/entities/EntityConfiguration.h"

namespace halvorn {
namespace {

/// A frozen body thaws this many seconds after its death at the latest.
constexpr float ThawAfterDeath = 0.5f;
/// In buckets.
constexpr int MinimumPushRange = 5;

} // namespace

// `Visible` is built from the member `Kinds`, not the moved-from parameter, so `Kinds` must stay
// declared before it. The settings and weapons are held by reference and must outlive the state.
HordeState::HordeState(const HordeSettings& settings, const WeaponRegistry& weapons, EntityCatalog kinds,
                       BucketGrid grid, int bossCount)
    : Settings(settings), Weapons(weapons), Kinds(std::move(kinds)), Grid(std::move(grid)),
      Slots(settings.MaximumEntities, bossCount, settings.MaximumPlayerTeamEntities), Visible(Kinds, settings) {}

bool HordeState::Place(const EntityInstanceData& entity, int bucketIndex, bool isLitter) {
    // The bucket comes first because only this step can refuse; the slot's old record is then
    // still intact.
    if (!Grid[bucketIndex].AddEntity(entity._id, isLitter))
        return false;
    Slots[entity._id] = entity;
    // Replaces whatever bucket index the caller's record carried, since `Release` relies on it to
    // find the bucket.
    Slots[entity._id]._bucketIndex = bucketIndex;
    return true;
}

void HordeState::Release(EntityInstanceData& entity) {
    entity.SetState(EntityState::Disabled);
    if (EntityBucket* bucket = Grid.Find(entity._bucketIndex))
        bucket->RemoveEntity(entity._id);
    entity._bucketIndex = -1;
}

void HordeState::Kill(EntityInstanceData& entity, float time, int frame) const {
    entity.SetState(EntityState::Dead);
    entity._killFrame = frame;
    entity._spawnAttackState = EntitySpawnAttackState::DoneAttackSpawning;
    // Only ever shortens a freeze: for a death at 10, an end at 12 becomes 10.5, while one at 10.2
    // stays.
    entity._freezeEndTime = std::min(entity._freezeEndTime, time + ThawAfterDeath);
    if (Kinds.Contains(entity._prototyp) && Kinds.DataOf(entity._prototyp).IsDissolving)
        entity._dissolveTime = time;
}

Vec3 HordeState::GetEnemyPushes(Vec3 position, Team team, float minDistanceSquared, float maxDistanceSquared) const {
    const auto pushOf = [&](const EntityInstanceData& entity) {
        const float radius = Kinds[entity._prototyp].PlayerPushRadius();
        if (entity._team == team || radius <= 0)
            return Vec3(0);
        const Vec3 away = position - entity._position;
        // Squared and in units of the kind's push radius, as both limits are. With a radius of 2
        // and 3 units between them it is 2.25; limits of 1 and 4 then give a push of about 0.58.
        const float distance = LengthSquared(away) / Square(radius);
        if (distance >= maxDistanceSquared)
            return Vec3(0);
        return Normalized(away) * InverseLerp(maxDistanceSquared, minDistanceSquared, distance);
    };

    const int range = std::max(MinimumPushRange, CeilToInt(Kinds.MaxPropPushRadius() / Grid.Scale()));
    // Clipping to the grid keeps the lookups below in bounds near its edges.
    const GridRect area = GridRect::SquareOf(Grid.CellAt(position), range).Within(Grid.Bounds());
    Vec3 pushes(0);
    for (int y = area.MinY; y < area.MaxY; ++y)
        for (int x = area.MinX; x < area.MaxX; ++x)
            for (const int slot : Grid[IVec2(x, y)]._entityInBucket)
                if (slot != EntityBucket::Nobody)
                    pushes += pushOf(Slots[slot]);
    return pushes;
}

} // namespace halvorn
