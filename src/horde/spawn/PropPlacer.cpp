/*
 * Furnishes a map with props and chests while keeping a way open from start to end. SetupProps
 * walks a coarse lattice and tries a few cells near each point: IsAllowed filters the cell, Choose
 * picks a kind and TryPlace tests the way. Each prop takes up buckets in the grid and closes the
 * same cells in the navigation graph, and the two must change together. Boss areas follow a fixed
 * layout instead and skip these tests.
 */
#include "horde/spawn/PropPlacer.h"

#include "core/utils/ExtensionMethods.h"
#include "data/entities/EntityConfiguration.h"
#include "data/maps/BossAreaConfiguration.h"
#include "data/maps/MapConfiguration.h"
#include "engine/base/Log.h"
#include "engine/math/Noise.h"
#include "levels/props/PropsManager.h"

namespace halvorn {
namespace {

/// Room that a prop asks for beyond its radius.
constexpr float PropsSafetyOffset = 0.5f;
/// A lattice cell takes a chest point within this share of the lattice's spacing.
constexpr float ChestReach = 0.79f;
/// Buckets beyond a prop's reach in which nobody picks a goal to wander to.
constexpr int NoWanderingMargin = 4;
/// How far short of the level's end the way may stop.
constexpr float WayTolerance = 5;
/// Sets the noise for z apart from that for x.
constexpr Vec2 SecondNoiseShift{0.3f, 0.7f};

} // namespace

PropPlacer::PropPlacer(HordeState& state, EntitySpawner& spawner, const MapConfiguration& map, NavigationGrid& graph,
                       int borderSize)
    : _state(state), _spawner(spawner), _map(map), _graph(graph), _borderSize(borderSize) {
    const EntityCatalog& kinds = state.Kinds;
    // Props follow the entities in the catalog: with 20 entity kinds and 30 props, the loop runs
    // from 20 to 49.
    for (int prop = kinds.EntityTypeCount(); prop < kinds.EntityTypeCount() + kinds.PropTypeCount(); ++prop)
        if (!kinds[prop].IsBossAreaOnly())
            (kinds[prop].IsWallProp() ? _wallProps : _floorProps).Kinds.push_back(prop);
    // Shuffling varies the order of the props between maps.
    ExtensionMethods::Shuffle(_floorProps.Kinds);
    ExtensionMethods::Shuffle(_wallProps.Kinds);
}

void PropPlacer::SetupProps(std::vector<Vec3> chestPoints) {
    if (_state.Kinds.PropTypeCount() == 0)
        return;
    _chestPoints = std::move(chestPoints);
    // Whole division drops the remainder: a width of 100 at a distance of 8 gives 12 lattice
    // cells, and the last 4 buckets get no lattice point.
    const IVec2 latticeSize = IVec2(_state.Grid.Width(), _state.Grid.Height()) / _state.Settings.PropsDistance;
    for (int i = 0; i < latticeSize.x; ++i)
        for (int j = 0; j < latticeSize.y; ++j)
            FurnishCell({i, j}, latticeSize);
    // Has to come last, since the lattice pass removes each chest point that it uses.
    PlaceLeftOverChests();
}

void PropPlacer::FurnishCell(IVec2 latticeCell, IVec2 latticeSize) {
    const HordeSettings& settings = _state.Settings;
    // The point is the middle of the lattice cell: at a distance of 8, cell 3 gives 24 + 4 = 28.
    const IVec2 latticePoint = latticeCell * settings.PropsDistance + settings.PropsDistance / 2;
    // The first try follows the noise and the others are random, so a setting of 3 allows four
    // tries. The first prop placed ends the loop.
    for (int attempt = 0; attempt <= settings.PropsPlaceAttempts; ++attempt) {
        const IVec2 cell =
            latticePoint + (attempt == 0 ? NoiseOffset(Vec2(latticeCell) / Vec2(latticeSize)) : RandomOffset());
        // Offsets can lead off the map, so this must precede Choose, which reads the bucket.
        if (!IsAllowed(cell))
            continue;
        if (const std::optional<Choice> choice = Choose(cell, latticePoint); choice && TryPlace(cell, *choice))
            return;
    }
}

IVec2 PropPlacer::NoiseOffset(Vec2 shareOfMap) const {
    const auto offsetAt = [this](Vec2 point) {
        // Stretches noise from 0..1 to -1..1: with a largest offset of 4, a noise of 0.75 gives
        // 0.5 * 4 = 2 buckets.
        return RoundToInt((2 * Noise(point.x, point.y) - 1) * static_cast<float>(_state.Settings.PropsPositionOffset));
    };
    const Vec2 point = shareOfMap * _state.Settings.PropsPerlinScale;
    return {offsetAt(point), offsetAt(point + SecondNoiseShift)};
}

IVec2 PropPlacer::RandomOffset() const {
    const int limit = _state.Settings.PropsPositionOffset;
    return {Random::Range(-limit, limit), Random::Range(-limit, limit)};
}

bool PropPlacer::IsAllowed(IVec2 cell) const {
    const BucketGrid& grid = _state.Grid;
    const Vec3 position = grid.CornerOf(cell);
    // Both comparisons are strict: a border of 5 on a width of 100 allows x from 6 to 94. They
    // also keep the bucket lookup below on the grid.
    const bool isInsideBorder = cell.x > _borderSize && cell.x < grid.Width() - _borderSize && cell.y > _borderSize &&
                                cell.y < grid.Height() - _borderSize;
    return isInsideBorder && !grid[cell]._isBossArea &&
           Distance(position, _state.StartPosition) >= _state.Settings.PropsStartPointClearance &&
           Distance(position, _state.EndPosition) >= _state.Settings.PropsEndPointClearance &&
           (_map.SpawnPropsInWall() || _floorProps.Kinds.empty() ||
            grid.IsFreeForRandomProp(cell, RoomFor(_floorProps.Top())));
}

// Chests come first, then wall props where the whole area is wall, then floor props. A floor prop
// may still land on a wall, and the flag then tells PlaceProp to raise it.
std::optional<PropPlacer::Choice> PropPlacer::Choose(IVec2 cell, IVec2 latticePoint) {
    const BucketGrid& grid = _state.Grid;
    // The order matters: taking a chest point removes it, so the bucket must prove walkable first.
    if (grid[cell].IsWalkable() && TakeChestPointNear(latticePoint))
        return Choice{_state.Kinds.Chest(), false};
    if (!_wallProps.Kinds.empty() && grid.IsAllWall(cell, RoomFor(_wallProps.Top())))
        return Choice{_wallProps.Deal(), true};
    if (_floorProps.Kinds.empty())
        return std::nullopt;
    const int prop = _floorProps.Deal();
    return Choice{prop, grid.IsAllWall(cell, RoomFor(prop))};
}

// Takes the first point within reach, not the nearest. At a distance of 10 and a bucket scale of 1
// the reach is 7.9, which covers the lattice cell even to its corners, about 7.1 from the middle.
bool PropPlacer::TakeChestPointNear(IVec2 latticePoint) {
    const float reach = ChestReach * static_cast<float>(_state.Settings.PropsDistance);
    const auto near = std::ranges::find_if(
        _chestPoints, [&](Vec3 point) { return Distance(point, _state.Grid.CornerOf(latticePoint)) < reach; });
    if (near == _chestPoints.end())
        return false;
    _chestPoints.erase(near);
    return true;
}

bool PropPlacer::TryPlace(IVec2 cell, const Choice& choice) {
    // The cells must be closed before the test, which looks for a way through the graph as it
    // would be with the prop. The entity is only created afterwards, so a rejected prop leaves
    // none behind.
    SetOccupied(cell, choice.Prototyp, BucketWalkableType::Marginal);
    if (IsMapBroken()) {
        UndoSetOccupied(cell, choice.Prototyp);
        return false;
    }
    PlaceProp(cell, choice);
    return true;
}

void PropPlacer::PlaceLeftOverChests() {
    if (!_chestPoints.empty())
        Log::Info("{} chest left over. Placing them directly ignoring default prop placement.", _chestPoints.size());
    // The exchange empties the member at once, so points that are off the grid, blocked or in a
    // boss area are dropped for good.
    for (const Vec3 point : std::exchange(_chestPoints, {})) {
        if (const EntityBucket* bucket = _state.Grid.FindAt(point);
            bucket && !bucket->IsBlocked() && !bucket->_isBossArea) {
            SetOccupied(bucket->Cell(), _state.Kinds.Chest(), BucketWalkableType::Marginal);
            PlaceProp(bucket->Cell(), {_state.Kinds.Chest(), false});
        }
    }
}

/// The buckets under it are occupied already.
void PropPlacer::PlaceProp(IVec2 cell, const Choice& choice) {
    EntityInstanceData* prop = _spawner.AddEntity({_state.Grid.IndexOf(cell), choice.Prototyp, Team::NeutralFriendly});
    if (!prop)
        return;
    if (choice.IsOnWall)
        prop->_position.y =
            std::max(0.f, GetAverageHeight(cell, RoomFor(choice.Prototyp)) - _state.Settings.PropsSinkIn);
    prop->_propShadowOffset = prop->_position.y;
    prop->SetState(EntityState::Idle);

    PropsManager& props = *PropsManager::Instance();
    const EntityConfiguration& kind = _state.Kinds[choice.Prototyp];
    // Registration passes on the position, so the height must be settled by now.
    prop->_propId = choice.Prototyp == _state.Kinds.Chest()
                        ? props.AddChest(kind, prop->_id, cell.x, cell.y, prop->_position, prop->_rotation)
                        : props.AddProp(kind, prop->_id, choice.Prototyp, PropTransformData::NoBakingGroup, -1,
                                        prop->_position, prop->_rotation, prop->_scale);
    UnsetWanderable(cell, choice.Prototyp);
}

// Local positions count in buckets: they are turned, scaled to world units and then moved to the
// end point. At angle 0 and a scale of 2, (3, 0, 1) lands at (6, 0, 2) from the end.
void PropPlacer::SetupBossArea(const BossAreaConfiguration& area, float angle) {
    const Quat turn = AngleAxis(angle, Axis::Up);
    for (const PropTransformData& entry : area.PropRefs()) {
        const int kind = _state.Kinds.GetPrototyp(entry.PropReference);
        const Vec3 position = turn * entry.LocalPosition * _state.Grid.Scale() + _state.EndPosition;
        const IVec2 cell = _state.Grid.CellAt(position);
        if (!_state.Grid.Contains(cell))
            continue;
        EntityInstanceData* prop = _spawner.AddEntity({_state.Grid.IndexOf(cell), kind, Team::NeutralFriendly});
        if (!prop)
            continue;
        // Replaces the bucket's centre and the random yaw from the spawner, whereas the entry's
        // scale multiplies the random one.
        prop->_position = position;
        prop->_rotation = turn * entry.LocalRotation;
        prop->_scale *= entry.LocalScale;
        prop->SetState(EntityState::Idle);
        prop->_propId = PropsManager::Instance()->AddProp(*entry.PropReference, prop->_id, kind, entry.BakingGroup,
                                                          entry.BakerIndex, position, prop->_rotation, prop->_scale);
        SetOccupied(cell, kind, entry.WalkableType);
    }
}

// How many buckets a prop covers to each side of its own: a radius of 2.3 gives 2, and a radius of
// 1 gives 0.
int PropPlacer::ReachOf(int prototyp) const {
    return CeilToInt(_state.Kinds.DataOf(prototyp).Radius) - 1;
}

// Always more than ReachOf, so a spot must be clear beyond the buckets that get occupied: a radius
// of 2.3 gives 3, and 2.6 gives 4.
int PropPlacer::RoomFor(int prototyp) const {
    return CeilToInt(_state.Kinds.DataOf(prototyp).Radius + PropsSafetyOffset);
}

// The bucket's type serves the queries on the grid and the graph serves the path search, so a
// change to one without the other would let them disagree.
void PropPlacer::SetOccupied(IVec2 cell, int prototyp, BucketWalkableType type) {
    _state.Grid.ForEachCovered(cell, ReachOf(prototyp), [&](EntityBucket& bucket, IVec2 covered) {
        bucket._bucketState = type;
        _graph.SetOpen(covered, false);
    });
}

/// The buckets keep the type that they were given.
void PropPlacer::UndoSetOccupied(IVec2 cell, int prototyp) {
    _state.Grid.ForEachCovered(cell, ReachOf(prototyp),
                               [&](EntityBucket&, IVec2 covered) { _graph.SetOpen(covered, true); });
}

void PropPlacer::UnsetWanderable(IVec2 cell, int prototyp) {
    _state.Grid.ForEachCovered(cell, ReachOf(prototyp) + NoWanderingMargin, [](EntityBucket& bucket, IVec2) {
        // Only wanderable buckets are changed, so occupied and blocked ones within the margin keep
        // their type.
        if (bucket.IsWanderable())
            bucket._bucketState = BucketWalkableType::Walkable;
    });
}

float PropPlacer::GetAverageHeight(IVec2 cell, int range) const {
    // Clipping keeps the lookups on the map, and the divisor counts only the cells left: two rows
    // of three columns divide by 6.
    const GridRect area = GridRect::SquareOf(cell, range).Within(_state.Grid.Bounds());
    float sum = 0;
    for (int y = area.MinY; y < area.MaxY; ++y)
        for (int x = area.MinX; x < area.MaxX; ++x)
            sum += _state.MapHeights[_state.Grid.IndexOf({x, y})];
    return sum / static_cast<float>(area.RowCount() * (area.MaxX - area.MinX));
}

// Checks the last way found against the present graph and searches anew only if that way no longer
// holds. A new way stays in the path finder for the next prop's check.
bool PropPlacer::IsMapBroken() {
    const auto leadsToTheEnd = [this] {
        const std::span<const IVec2> way = _pathFinder.Path();
        const auto isCut = [this](IVec2 from, IVec2 to) { return !_graph.CanStep(from, to - from); };
        // A way counts if it exists, starts on an open cell, has no step that the graph forbids
        // and stops close enough to the end. Before the first search it is empty, which forces
        // one.
        return !way.empty() && _graph.IsOpen(way.front()) && std::ranges::adjacent_find(way, isCut) == way.end() &&
               Distance(_graph.CenterOf(way.back()), _state.EndPosition) <= WayTolerance;
    };
    // Few props touch the last way that was found, which spares nearly all the searches.
    if (leadsToTheEnd())
        return false;
    _pathFinder.FindBetween(_graph, _state.StartPosition, _state.EndPosition);
    if (leadsToTheEnd())
        return false;
    // This only reports; TryPlace reopens the cells.
    Log::Error("Map is broken, there is no way between start and end point. Removeing last Prop!");
    return true;
}

} // namespace halvorn
