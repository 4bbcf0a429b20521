#pragma once

#include "horde/view/Crowd.h"

namespace halvorn {

class EntityTrimmings;
class LootDrops;
class SpawnGroups;
class WaveSpawner;

/// The main thread's walk over everything in view, once the jobs are done. It poses the figures, and turns what the
/// jobs noted in the records into effects: a due volley is fired, an alert calls a wave, a death gives experience and
/// loot, and a corpse that has dissolved frees its slot. Nothing of this happens to an entity out of view.
class VisiblePass {
public:
    VisiblePass(HordeState& state, EntityTrimmings& trimmings, SpawnGroups& groups, WaveSpawner& waves, LootDrops& loot)
        : _state(state), _trimmings(trimmings), _groups(groups), _waves(waves), _loot(loot) {}

    /// Makes a crowd for each entity type, below `parent`.
    void SetupInstancing(SceneObject& parent);

    /// Gives whether any entity in view is in combat.
    bool UpdateVisibleEntities(float time);

private:
    void UpdateFigure(Crowd& crowd, int place, EntityInstanceData& entity);
    /// False once the corpse is gone.
    bool UpdateDissolve(EntityInstanceData& entity);
    void UpdateFighter(Crowd& crowd, int place, EntityInstanceData& entity);
    void FireDueVolley(const EntityInstanceData& entity) const;
    void HandleStateChange(EntityInstanceData& entity);
    void HandleDeath(const EntityInstanceData& entity);

    HordeState& _state;
    EntityTrimmings& _trimmings;
    SpawnGroups& _groups;
    WaveSpawner& _waves;
    LootDrops& _loot;
    std::vector<Crowd> _crowds;
    /// The game clock in this pass and in the one before.
    float _time = -FloatMax;
    float _previousTime = -FloatMax;
};

} // namespace halvorn
