#pragma once

#include "horde/jobs/HordeFrame.h"

#include <cstdint>

namespace halvorn {

/// Clears the counters, flags and maxima of one slot for each work item.
struct ResetPerFrameValuesJob {
    void Execute(int slot) const { Slots[slot].ResetPerFrameValues(); }

    EntityStore& Slots;
};

/// The head of the chain: copies one row of the neighbourhood for each work item.
struct UpdateEntityBucketStatesJob {
    void Execute(int item) const { Frame.Neighbours.GatherRow(Frame.State, Frame.Neighbours.Area().MinY + item); }

    HordeFrame& Frame;
};

/// Updates everything in one row of the movement window for each work item. An item writes only to its own buckets
/// and to the records that they file.
class UpdateEntitiesJob {
public:
    UpdateEntitiesJob(HordeState& state, const HordeFrame& frame);

    /// The part of the movement window that is on the grid.
    const GridRect& Area() const { return _area; }
    void SetArea(const GridRect& area) { _area = area; }
    void Execute(int item);

    /// The buckets of a row that some entity has walked or flown out of, from left to right.
    std::span<const int> BucketsWithLeavers(int row) const { return _bucketsWithLeavers[row]; }

private:
    /// Both give whether an entity is outside the bucket now.
    bool UpdateDeadPlaces(EntityBucket& bucket);
    bool UpdateLivingPlaces(EntityBucket& bucket);

    HordeState& _state;
    const HordeFrame& _frame;
    GridRect _area;
    std::vector<std::vector<int>> _bucketsWithLeavers;
};

/// Does what the update job could not, because it reaches into other buckets: it wakes the enemies that were called,
/// and files every entity that crossed an edge in its new bucket. It runs on one thread.
class ChangeBucketMembershipJob {
public:
    ChangeBucketMembershipJob(HordeState& state, const HordeFrame& frame, const UpdateEntitiesJob& update)
        : _state(state), _frame(frame), _update(update) {}

    void Execute();

private:
    void AlertInRange(const AlertCall& call);
    void Refile(int slot, int bucketIndex, bool isDead);
    int NextBucketIndex(int bucketIndex, Vec3 position) const;
    bool CanGo(int targetIndex, bool isDead) const;

    HordeState& _state;
    const HordeFrame& _frame;
    const UpdateEntitiesJob& _update;
};

/// The end of the chain: brings the visible lists up to date.
struct UpdateVisibleEntitiesJob {
    void Execute() const { State.Visible.Update(State.Windows.Visible, State.Grid, State.Slots); }

    HordeState& State;
};

} // namespace halvorn
