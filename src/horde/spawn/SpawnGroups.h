#pragma once

#include "horde/spawn/EntitySpawner.h"

namespace halvorn {

/// Patches of floor that fill up with enemies while the camera looks elsewhere, so that the way ahead is never empty.
class SpawnGroups {
public:
    SpawnGroups(HordeState& state, EntitySpawner& spawner) : _state(state), _spawner(spawner) {}

    /// Lays the groups out on a jittered lattice.
    void SetupGroups(const SpawnData& spawns);
    /// Gives one more member to each group that is due for one and out of view.
    void UpdateGroups(float time);
    /// A member that has been seen is on its own, and makes room for another.
    void RemoveFromGroup(EntityInstanceData& member);

private:
    struct EntityGroup {
        int Id = 0;
        Vec3 Position{0};
        /// It counts as in view from this far off, in world units.
        float ViewRadius = 0;
        /// Before the level's modifier.
        int MaximumEntityCount = 0;
        int EntityCount = 0;
        float NextSpawnTime = 0;
        bool WasVisible = false;
        /// Where its members may appear.
        std::vector<int> Buckets;

        bool IsInvisible(const FloorView& view) const;
    };

    void AddGroup(const EntityBucket& center);
    bool IsDue(const EntityGroup& group, float time) const;
    void AddMember(EntityGroup& group);

    HordeState& _state;
    EntitySpawner& _spawner;
    const SpawnData* _spawns = nullptr;
    std::vector<EntityGroup> _groups;
};

} // namespace halvorn
