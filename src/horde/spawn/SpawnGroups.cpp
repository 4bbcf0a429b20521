/*
 * Lays out groups of floor buckets and then tops them up with enemies, one at a time, while they
 * are out of view. SetupGroups has to come first: it keeps a pointer to the spawn data that later
 * updates read, so that data must outlive them. A group's id is its index in _groups and goes to
 * each enemy it spawns, so groups must not be reordered or erased.
 */
#include "horde/spawn/SpawnGroups.h"

#include "engine/math/Random.h"

namespace halvorn {
namespace {

/// Keeps the buckets exactly on a group's rim inside it.
constexpr float RimTolerance = 0.01f;

} // namespace

bool SpawnGroups::EntityGroup::IsInvisible(const FloorView& view) const {
    return view.TopLeftX > Position.x + ViewRadius || view.TopRightX < Position.x - ViewRadius ||
           view.TopZ < Position.z - ViewRadius || view.BottomZ > Position.z + ViewRadius;
}

void SpawnGroups::SetupGroups(const SpawnData& spawns) {
    _spawns = &spawns;
    const BucketGrid& grid = _state.Grid;
    const int spacing = spawns.GroupDistance();
    const int jitter = spawns.GroupPositionOffset();
    for (int i = 0; i < grid.Width() / spacing; ++i) {
        for (int j = 0; j < grid.Height() / spacing; ++j) {
            const IVec2 offset{Random::Range(-jitter, jitter), Random::Range(-jitter, jitter)};
            if (const EntityBucket* center = grid.Find(grid.IndexOf(IVec2(i, j) * spacing + offset));
                center && !center->IsBlocked())
                AddGroup(*center);
        }
    }
}

void SpawnGroups::AddGroup(const EntityBucket& center) {
    const BucketGrid& grid = _state.Grid;
    const int size = _spawns->GroupRadiusRange().GetRandomValueInRange();
    const float radius = grid.Scale() * static_cast<float>(size);
    EntityGroup group{.Id = static_cast<int>(_groups.size()),
                      .Position = center.CenterPosition(),
                      .ViewRadius = radius + static_cast<float>(_state.Settings.VisibleMargins.Bottom),
                      .MaximumEntityCount = _spawns->GroupEntityAmountRange().GetRandomValueInRange()};

    const GridRect area = GridRect::SquareOf(center.Cell(), size).Within(grid.Bounds());
    for (int x = area.MinX; x < area.MaxX; ++x)
        for (int y = area.MinY; y < area.MaxY; ++y)
            if (const EntityBucket& bucket = grid[IVec2(x, y)];
                bucket.IsOpenGround() && Distance(bucket.CenterPosition(), group.Position) < radius + RimTolerance)
                group.Buckets.push_back(grid.IndexOf({x, y}));
    _groups.push_back(std::move(group));
}

void SpawnGroups::UpdateGroups(float time) {
    if (_state.Settings.DisableGroups || _state.Kinds.GroupTable().TotalWeight() <= 0)
        return;
    for (EntityGroup& group : _groups) {
        if (!IsDue(group, time))
            continue;
        // The timer restarts whichever branch runs, even if AddMember finds its bucket taken.
        if (group.IsInvisible(_state.Windows.View))
            AddMember(group);
        else
            group.WasVisible = true;
        group.NextSpawnTime = time + _spawns->GroupRefillIntervalRange().GetRandomValueInRange();
    }
}

bool SpawnGroups::IsDue(const EntityGroup& group, float time) const {
    // The cap is compared unrounded: a modifier of 1.5 and a maximum of 5 give 7.5, so a group of
    // 7 still gets an eighth member.
    return !(group.WasVisible && _spawns->GroupsStopSpawnAfterGettingVisible()) && group.NextSpawnTime <= time &&
           _state.SpawnModifier * static_cast<float>(group.MaximumEntityCount) > static_cast<float>(group.EntityCount);
}

void SpawnGroups::AddMember(EntityGroup& group) {
    if (group.Buckets.empty())
        return;
    // The bucket was open ground at setup but must still be empty and walkable now. If it is not,
    // no other is tried until the group is due again.
    const int index = group.Buckets[Random::Index(group.Buckets.size())];
    if (!_state.Grid[index].IsEmpty() || !_state.Grid[index].IsWalkable())
        return;
    const auto& states = group.WasVisible ? _spawns->GroupsWasVisibleStates() : _spawns->GroupsDefaultStates();
    if (_spawner.AddEnemy(index, _state.Kinds.GroupTable(), states, group.Id))
        ++group.EntityCount;
}

void SpawnGroups::RemoveFromGroup(EntityInstanceData& member) {
    // The member must belong to a group, since its id is used as an index. It leaves with -1,
    // which is not a valid one.
    --_groups[std::exchange(member._groupId, -1)].EntityCount;
}

} // namespace halvorn
