/*
 * Picks places for reinforcements and adds them to the horde, in three ways that all end in
 * SpawnWaveUnit. An alert or a boss wave draws an amount, scaled by the level's modifier, and
 * hands it to one of them. The ring spawns at once, the way from the start waits a frame and then
 * searches a path, and the animated way opens a crack and lets the unit follow after a delay. The
 * list of ring positions and the path finder are members, used again from wave to wave.
 */
#include "horde/spawn/WaveSpawner.h"

#include "actions/ActionManager.h"
#include "data/maps/MapConfiguration.h"
#include "engine/math/Random.h"
#include "levels/MarkerPathsController.h"
#include "levels/run/LevelManager.h"
#include "particles/ParticleManager.h"
#include "players/PlayerController.h"
#include "players/PlayerManager.h"

namespace halvorn {
namespace {

/// Buckets around its spawn point over which a wave from behind is scattered.
constexpr int Scatter = 2;

const SpawnData& Spawns() {
    return LevelManager::CurrentMap()->Spawns();
}

} // namespace

WaveSpawner::WaveSpawner(HordeState& state, EntitySpawner& spawner) : _state(state), _spawner(spawner) {
    // A ring on the grid is never longer than the grid's own edge, with its four corners counted twice.
    _validWavePositionsAround.reserve(2 * (state.Grid.Width() + state.Grid.Height()));
}

void WaveSpawner::HandleAlert(float time) {
    // The last time starts at -FloatMax, so the first alert passes. The time is stamped even if
    // EntitySpawnWave then declines to spawn.
    if (time > _lastWaveTime + Spawns().MinimumEntityWaveInterval()) {
        EntitySpawnWave();
        _lastWaveTime = time;
    }
}

void WaveSpawner::EntitySpawnWave() {
    if (_state.IsBossAlarmed || !CanSpawn())
        return;
    constexpr std::array Ways{&WaveSpawner::SpawnWaveAround, &WaveSpawner::SpawnWaveFromStart,
                              &WaveSpawner::SpawnWithAnimation};
    // Without animated kinds the draw leaves out the last entry, so SpawnWithAnimation has to stay
    // at the end of the array.
    const auto way = Ways[Random::Index(_state.Kinds.AnimatedWaveTable().IsEmpty() ? Ways.size() - 1 : Ways.size())];
    (this->*way)(DrawAmount(Spawns().EntityWaveSpawnAmount()));
}

void WaveSpawner::BossSpawnWave() {
    const int amount = DrawAmount(Spawns().BossWaveSpawnAmount());
    if (!_state.Kinds.AnimatedWaveTable().IsEmpty() && Random::Range(0, 2) == 0)
        SpawnWithAnimation(amount);
    else
        SpawnWaveAround(amount);
}

bool WaveSpawner::CanSpawn() const {
    // The ways test this themselves as well, because BossSpawnWave calls them without asking
    // first.
    return !_state.IsGameOver && !_state.Settings.DisableWaves && _state.Kinds.WaveTable().TotalWeight() > 0;
}

int WaveSpawner::DrawAmount(IntRange range) const {
    return ToInt(_state.SpawnModifier * static_cast<float>(range.GetRandomValueInRange()));
}

bool WaveSpawner::IsWaveGround(IVec2 cell) const {
    // The ring and the scatter can reach past the grid's edge, hence the null check. IsFree relies
    // on it before it indexes the grid.
    const EntityBucket* bucket = _state.Grid.Find(cell);
    return bucket && bucket->IsWalkable() && bucket->_isBossArea == _state.IsBossAlarmed &&
           !bucket->_isBossAreaEntrance;
}

void WaveSpawner::SpawnWaveAround(int amount) {
    if (!CanSpawn() || amount <= 0)
        return;
    GatherRing();
    const int count = static_cast<int>(_validWavePositionsAround.size());
    const int start = Random::Range(0, count);
    // With 40 places and 8 units the stride is 6, so a start at 5 gives 5, 11, 17, 23, 29, 35 and
    // then, past the end, 1 and 7. An empty ring gives the loop no turn, so the modulo never sees
    // a count of 0.
    const int stride = count / amount + 1;
    for (int unit = 0; unit < std::min(amount, count); ++unit)
        SpawnWaveUnit(_validWavePositionsAround[(start + unit * stride) % count], false);
}

void WaveSpawner::GatherRing() {
    const auto offer = [this](int x, int y) {
        if (IsFree({x, y}))
            _validWavePositionsAround.push_back(_state.Grid.IndexOf({x, y}));
    };
    const GridWindow& window = _state.Windows.Visible;
    const int inset = _state.Settings.WaveVisibleSpawnOffset;
    const int firstRow = window.StartY + inset;
    const int lastRow = window.EndY - inset;

    _validWavePositionsAround.clear();
    // The first and last rows are offered whole, the rows between only at their two ends. The list
    // therefore runs row by row and not around the ring, and neighbours in it often lie on
    // opposite sides of the view.
    for (int y = firstRow; y <= lastRow; ++y) {
        const auto [left, right] = window.ColumnsAt(y - firstRow, lastRow - firstRow);
        if (y == firstRow || y == lastRow)
            for (int x = left + inset; x <= right - inset; ++x)
                offer(x, y);
        offer(left + inset, y);
        offer(right - inset, y);
    }
}

void WaveSpawner::SpawnWaveFromStart(int amount) {
    if (CanSpawn())
        StartRoutine(this, SpawnWaveFromStartOverTime(amount));
}

Routine WaveSpawner::SpawnWaveFromStartOverTime(int amount) {
    // The frame in which enemies are alerted has enough to do without a search.
    co_await NextFrame();
    const auto& players = PlayerManager::Instance()->ActivePlayers();
    const PlayerController* robot = players.empty() ? nullptr : players.front()->CurrentInstance();
    // The player may be gone or the game over after the wait, so both are checked here and not
    // only before it.
    if (!robot || _state.IsGameOver)
        co_return;

    _startPathFinder.FindBetween(MarkerPathsController::Instance()->Grid(), robot->Position(), _state.StartPosition);
    const std::span<const IVec2> way = _startPathFinder.Path();
    // The path runs from the player to the start, so the first match is the suitable cell met
    // soonest on the way back. If there is none, the loop below does not run.
    const auto spawnPoint = std::ranges::find_if(
        way, [this](IVec2 cell) { return _state.Grid[cell].IsWalkable() && IsJustOutOfSight(cell); });
    for (int unit = 0; unit < amount && spawnPoint != way.end(); ++unit)
        if (const std::optional<IVec2> cell = DrawCellNear(*spawnPoint))
            SpawnWaveUnit(_state.Grid.IndexOf(*cell), false);
}

/// Between the wave ring and the edge of the movement window.
bool WaveSpawner::IsJustOutOfSight(IVec2 cell) const {
    const GridRect& outer = _state.Windows.Movement;
    const GridWindow& inner = _state.Windows.Visible;
    const int inset = _state.Settings.WaveVisibleSpawnOffset;
    const auto [left, right] = inner.ColumnsOf(cell.y);
    // One side is enough. With a first visible row of 20, an inset of 2 and an outer minimum of
    // 10, rows 10 to 21 qualify by the first test, and row 22 is the ring's own.
    return (cell.y >= outer.MinY && cell.y < inner.StartY + inset) ||
           (cell.y > inner.EndY - inset && cell.y <= outer.MaxY) || (cell.x >= outer.MinX && cell.x < left + inset) ||
           (cell.x > right - inset && cell.x <= outer.MaxX);
}

std::optional<IVec2> WaveSpawner::DrawCellNear(IVec2 cell) const {
    // After the set number of draws it gives up and the caller drops that unit, so a crowded spot
    // yields a smaller wave.
    for (int attempt = 0; attempt < _state.Settings.WavePlaceAttempts; ++attempt)
        if (const IVec2 near = cell + IVec2{Random::Range(-Scatter, Scatter), Random::Range(-Scatter, Scatter)};
            IsFree(near))
            return near;
    return std::nullopt;
}

void WaveSpawner::SpawnWithAnimation(int amount) {
    for (int unit = 0; unit < amount && CanSpawn(); ++unit) {
        // The crack and the delayed unit share one bucket, drawn now, so that the unit rises where
        // the floor broke.
        if (const std::optional<IVec2> cell = DrawCellInView()) {
            OpenCrack(_state.Grid.IndexOf(*cell));
            StartRoutine(this,
                         SpawnWaveUnitDelayed(_state.Grid.IndexOf(*cell), _state.Settings.WaveSpawnOnScreenDelay));
        }
    }
}

std::optional<IVec2> WaveSpawner::DrawCellInView() const {
    const GridWindow& window = _state.Windows.Visible;
    const int inset = _state.Settings.WaveSpawnOnScreenOffset;
    const int rowSpan = window.EndY - window.StartY - 2 * inset;
    for (int attempt = 0; attempt < _state.Settings.WavePlaceAttempts && rowSpan >= 0; ++attempt) {
        const int y = Random::Range(window.StartY + inset, window.EndY - inset);
        const auto [left, right] = window.ColumnsAt(y - window.StartY, rowSpan);
        if (left + inset > right - inset)
            continue;
        if (const IVec2 cell(Random::Range(left + inset, right - inset), y); IsWaveGround(cell))
            return cell;
    }
    return std::nullopt;
}

void WaveSpawner::OpenCrack(int bucketIndex) const {
    const Vec3 position = _state.Grid[bucketIndex].CenterPosition();
    ParticleManager& particles = *ParticleManager::Instance();
    particles.CreateCrackParticle(position);
    particles.Emit(LevelManager::CurrentMap()->FloorSpawnEmission(), position, _state.MapNormals[bucketIndex],
                   Team::NeutralFriendly, /*ownerId=*/-1, /*parentSpeed=*/0, /*parentScale=*/1,
                   /*relativeToDefaultDamage=*/1, /*weaponIndex=*/-1);
}

Routine WaveSpawner::SpawnWaveUnitDelayed(int bucketIndex, float delay) {
    co_await Delay(delay);
    SpawnWaveUnit(bucketIndex, true);
}

void WaveSpawner::SpawnWaveUnit(int bucketIndex, bool useAnimation) {
    const EntityCatalog& kinds = _state.Kinds;
    const std::array states{useAnimation ? EntityState::Spawning : EntityState::Approaching};
    EntityInstanceData* unit =
        _spawner.AddEnemy(bucketIndex, useAnimation ? kinds.AnimatedWaveTable() : kinds.WaveTable(), states);
    if (!unit)
        return;
    unit->_alertedTime = EntitySpawner::AlertedLongAgo;
    if (!useAnimation)
        return;

    // The facing is worked out from the position that AddEnemy gave the unit, so this has to come
    // after it.
    const Vec3 prey = ActionManager::Instance()->ClosestEnemyPosition(
        Team::Enemy, unit->_position, /*autoAim=*/0, AutoAimMode::AbsoluteTime, /*isTargetingFloor=*/true, FloatMax,
        /*checkLineOfSight=*/false, /*offset=*/0);
    unit->_rotation = LookRotation(prey - unit->_position);
    unit->_forceAnimationUpdate = false;
    // Crowd shows Disabled as Idle, so a blend out of this previous state starts from an idle
    // clip.
    unit->_previousState = EntityState::Disabled;
}

} // namespace halvorn
