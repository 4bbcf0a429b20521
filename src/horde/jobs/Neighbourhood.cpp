/*
 * Copies the entities and wall edges of the buckets in the area into packed rows that the jobs can
 * read while the records change. SetArea comes first, then one GatherRow for each row of the area,
 * and only then the visits.
 */
#include "horde/jobs/Neighbourhood.h"

#include "horde/HordeState.h"

namespace halvorn {
namespace {

bool IsObstacle(const EntityInstanceData& entity, const EntityConfigurationData& kind) {
    // Those that fire from afar stop wherever they are, and the rest of the horde walks through their line.
    const bool holdsFiringLine = kind.AttackBerforeInRange && (entity._state == EntityState::Attacking ||
                                                               entity._state == EntityState::WaitForNextAttack);
    return entity._state != EntityState::Dead && !holdsFiringLine;
}

} // namespace

Neighbourhood::Neighbourhood(const BucketGrid& grid)
    : _neighbours({grid.Width(), grid.Height()}, EntityBucket::MaxNumberOfEntitiesPerBucket),
      _walls({grid.Width(), grid.Height()}, 1) {}

// Each row writes only to its own stretch of Starts and Items, which begins at the row number
// times the row's size, so parallel calls for different rows never touch the same element.
void Neighbourhood::GatherRow(const HordeState& state, int row) {
    int nextNeighbour = row * _neighbours.RowCapacity;
    int nextWall = row * _walls.RowCapacity;
    const auto beginCell = [&](int x) {
        _neighbours.Starts[row * _neighbours.Stride + x] = nextNeighbour;
        _walls.Starts[row * _walls.Stride + x] = nextWall;
    };

    for (int x = _area.MinX; x < _area.MaxX; ++x) {
        // An empty bucket needs its start too: it equals the next cell's, which makes its range
        // empty.
        beginCell(x);
        const EntityBucket& bucket = state.Grid[IVec2(x, row)];
        if (bucket.IsBlockedEdge())
            _walls.Items[nextWall++] = bucket.CenterPosition();
        if (bucket.IsEmpty())
            continue;
        for (const int slot : bucket._entityInBucket) {
            if (slot == EntityBucket::Nobody)
                continue;
            const EntityInstanceData& entity = state.Slots[slot];
            const EntityConfigurationData& kind = state.Kinds.DataOf(entity._prototyp);
            // In a wall's edge bucket the radius is 0 for everyone, as the wall's centre is
            // already listed there.
            _neighbours.Items[nextNeighbour++] = {
                .Position = entity._position,
                .Velocity = entity._velocity,
                .Radius = !bucket.IsBlockedEdge() && IsObstacle(entity, kind) ? kind.Radius : 0,
                .Id = slot,
                .IsPrey = entity._team == Team::Enemy && entity._isVisible && entity.IsAlive()};
        }
    }
    // Closes the last cell, since a visit ends where the start of column MaxX says.
    beginCell(_area.MaxX);
}

} // namespace halvorn
