/*
 * Fills the grid for the start of a level in one pass over its cells, and works out how strong
 * spawning is at a given level. Each open cell rolls for an enemy first and then, on a separate
 * chance, for litter, so disabling spawning leaves the litter in place.
 */
#include "horde/spawn/StartPopulation.h"

#include "core/settings/SettingsManager.h"
#include "engine/math/Random.h"
#include "horde/spawn/EntitySpawner.h"
#include "players/PlayerManager.h"

namespace halvorn {
namespace {

constexpr int RunSections = 3;

float StartSpawnFactor(const HordeSettings& settings, const SpawnData& spawns) {
    const auto ilsebets = std::ranges::count(PlayerManager::Instance()->ActivePlayers(), StartCharacterType::Ilsebet,
                                             &PlayerData::StartCharacterType);
    const bool hasCows = PlayerManager::SaveData().HasTrophyLeg() && spawns.HasCows();
    return 1 + static_cast<float>(ilsebets) * settings.KatoroExtraEnemies + (hasCows ? settings.CowsExtraEnemies : 0);
}

bool RollsEnemy(const HordeState& state, const SpawnData& spawns, IVec2 cell, float factor) {
    const Vec2 shareOfMap = Vec2(cell) / Vec2(state.Grid.Width(), state.Grid.Height());
    // The curve is read at the product of both shares, so cell (50, 80) of a 100 by 100 grid reads
    // it at 0.4. A higher modifier shrinks the free zone: a free distance of 10 at a modifier of 2
    // keeps enemies 5 units from the start.
    return Random::Value() <= factor * spawns.StartSpawnChance().Evaluate(shareOfMap.x * shareOfMap.y) &&
           Distance(state.Grid.CornerOf(cell), state.StartPosition) * state.SpawnModifier >=
               state.Settings.FreeDistanceToStartPoint;
}

void RollLitter(const HordeState& state, EntitySpawner& spawner, IVec2 cell) {
    const HordeSettings& settings = state.Settings;
    const float chance = state.Grid.HasMarginalNeighbour(cell, 1) ? settings.LitterChanceEdges : settings.LitterChance;
    if (chance < Random::Value())
        return;
    // Litter is a corpse from the start.
    if (auto* litter = spawner.AddEntity({state.Grid.IndexOf(cell), state.Kinds.Litter(), Team::NeutralFriendly}))
        litter->SetState(EntityState::Dead);
}

} // namespace

void SetupStartEntities(HordeState& state, EntitySpawner& spawner, const SpawnData& spawns) {
    const float factor = StartSpawnFactor(state.Settings, spawns);
    const bool hasLitter = SettingsManager::ShowLitter().Value() && state.Kinds.Litter() != EntityCatalog::NoKind;
    for (int x = 0; x < state.Grid.Width(); ++x) {
        for (int y = 0; y < state.Grid.Height(); ++y) {
            const IVec2 cell(x, y);
            if (!state.Grid[cell].IsOpenGround())
                continue;
            if (!state.Settings.DisableSpawning && RollsEnemy(state, spawns, cell, factor))
                spawner.AddEnemy(state.Grid.IndexOf(cell), state.Kinds.StartTable(), spawns.StartDefaultStates());
            if (hasLitter)
                RollLitter(state, spawner, cell);
        }
    }
}

float ByLevelSpawnModifier(FloatRange range, int level, int levelCount) {
    // This is integer division: 10 levels make sections of 3, so levels 1, 2 and 3 lie at 0, 1/3
    // and 2/3 of the range, and level 4 starts again at its minimum. Below three levels the length
    // is 0, and the early return keeps that out of the modulo.
    const int sectionLength = levelCount / RunSections;
    if (sectionLength <= 0)
        return range.min;
    return range.GetLerpedValueInRange(static_cast<float>((level - 1) % sectionLength) /
                                       static_cast<float>(sectionLength));
}

} // namespace halvorn
