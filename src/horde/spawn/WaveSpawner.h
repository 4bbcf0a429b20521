#pragma once

#include "engine/navigation/SquareGridPathFinder.h"
#include "engine/routines/Routine.h"
#include "horde/spawn/EntitySpawner.h"

namespace halvorn {

/// Sends in reinforcements during the fight, in one of three ways: in a ring just inside the edge of the view, from
/// behind along the way back to the start, or out of cracks in the floor. What is still on its way ends with it.
class WaveSpawner : public Object {
public:
    WaveSpawner(HordeState& state, EntitySpawner& spawner);

    /// An enemy in view has been alerted. That brings a wave, unless another has only just come.
    void HandleAlert(float time);
    void EntitySpawnWave();
    void BossSpawnWave();

    void SpawnWaveAround(int amount);
    void SpawnWaveFromStart(int amount);
    void SpawnWithAnimation(int amount);

private:
    bool CanSpawn() const;
    int DrawAmount(IntRange range) const;
    /// Waves stay out of the boss area before its fight, and inside it afterwards.
    bool IsWaveGround(IVec2 cell) const;
    bool IsFree(IVec2 cell) const { return IsWaveGround(cell) && _state.Grid[cell].IsEmpty(); }

    void GatherRing();
    Routine SpawnWaveFromStartOverTime(int amount);
    bool IsJustOutOfSight(IVec2 cell) const;
    std::optional<IVec2> DrawCellNear(IVec2 cell) const;
    std::optional<IVec2> DrawCellInView() const;
    void OpenCrack(int bucketIndex) const;
    Routine SpawnWaveUnitDelayed(int bucketIndex, float delay);
    void SpawnWaveUnit(int bucketIndex, bool useAnimation);

    HordeState& _state;
    EntitySpawner& _spawner;
    float _lastWaveTime = -FloatMax;
    std::vector<int> _validWavePositionsAround;
    SquareGridPathFinder _startPathFinder;
};

} // namespace halvorn
