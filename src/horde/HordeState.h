#pragma once

#include "horde/BucketGrid.h"
#include "horde/EntityCatalog.h"
#include "horde/EntityStore.h"
#include "horde/HordeSettings.h"
#include "horde/HordeWindows.h"
#include "horde/VisibleLists.h"
#include "horde/WeaponRegistry.h"

namespace halvorn {

/// The data of one level's horde, which the jobs and the main-thread passes take turns on. It knows no other manager,
/// so a test or benchmark can run the jobs on it alone.
struct HordeState {
    /// A level with nothing in it.
    HordeState(const HordeSettings& settings, const WeaponRegistry& weapons) : Settings(settings), Weapons(weapons) {}
    HordeState(const HordeSettings& settings, const WeaponRegistry& weapons, EntityCatalog kinds, BucketGrid grid,
               int bossCount);

    /// Files a record in a bucket and writes it to its slot. False, with nothing changed, when there is no room.
    bool Place(const EntityInstanceData& entity, int bucketIndex, bool isLitter);
    /// Takes an entity that is gone for good off the grid, and frees its slot.
    void Release(EntityInstanceData& entity);
    /// Makes a corpse of a living entity.
    void Kill(EntityInstanceData& entity, float time, int frame) const;

    /// The summed pushes on a robot from the entities of other teams around it.
    Vec3 GetEnemyPushes(Vec3 position, Team team, float minDistanceSquared, float maxDistanceSquared) const;

    const HordeSettings& Settings;
    const WeaponRegistry& Weapons;
    EntityCatalog Kinds;
    BucketGrid Grid;
    EntityStore Slots;
    VisibleLists Visible;
    HordeWindows Windows;
    /// One for each bucket, or none for a level floor.
    std::span<const float> MapHeights;
    std::span<const Vec3> MapNormals;

    /// Where the players start, and the middle of the boss area.
    Vec3 StartPosition{0};
    Vec3 EndPosition{0};
    /// The factor on the size of groups and waves at this point of the run.
    float SpawnModifier = 1;

    bool IsBossAlarmed = false;
    /// The level has ended, lost or won.
    bool IsGameOver = false;
};

} // namespace halvorn
