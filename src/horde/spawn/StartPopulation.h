#pragma once

#include "core/utils/FloatRange.h"

namespace halvorn {

class EntitySpawner;
class SpawnData;
struct HordeState;

/// Scatters a level's first enemies and its litter over the open floor outside the boss area.
void SetupStartEntities(HordeState& state, EntitySpawner& spawner, const SpawnData& spawns);

/// The factor on groups and waves at a level of a run with that many. It climbs from the range's minimum through each
/// third of the run.
float ByLevelSpawnModifier(FloatRange range, int level, int levelCount);

} // namespace halvorn
