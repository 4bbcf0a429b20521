#include "horde/jobs/EntityJobs.h"

#include "horde/jobs/EntityBehaviour.h"
#include "horde/jobs/GoreFlight.h"

namespace halvorn {
namespace {

/// How far an alerted entity's call carries, in world units.
constexpr float AlertRange = 10;
/// Those that it wakes count as alerted this many seconds ago, so they set off at once and call nobody.
constexpr float AlertHeadStart = 10;

} // namespace

UpdateEntitiesJob::UpdateEntitiesJob(HordeState& state, const HordeFrame& frame)
    : _state(state), _frame(frame), _bucketsWithLeavers(state.Grid.Height()) {
    for (std::vector<int>& row : _bucketsWithLeavers)
        row.reserve(state.Grid.Width());
}

void UpdateEntitiesJob::Execute(int item) {
    const int row = _area.MinY + item;
    std::vector<int>& withLeavers = _bucketsWithLeavers[row];
    withLeavers.clear();
    for (int x = _area.MinX; x < _area.MaxX; ++x) {
        const int index = _state.Grid.IndexOf({x, row});
        EntityBucket& bucket = _state.Grid[index];
        // Writing only when it changes leaves the bucket's cache line shared between the threads.
        if (!bucket._wasVisible)
            bucket._wasVisible = true;
        const bool hasDeadLeaver = UpdateDeadPlaces(bucket);
        const bool hasLivingLeaver = !bucket.IsEmpty() && UpdateLivingPlaces(bucket);
        if (hasDeadLeaver || hasLivingLeaver)
            withLeavers.push_back(index);
    }
}

bool UpdateEntitiesJob::UpdateDeadPlaces(EntityBucket& bucket) {
    bool hasLeaver = false;
    for (int place = bucket._fillAmountDead - 1; place >= 0; --place) {
        EntityInstanceData& entity = _state.Slots[bucket._deadEntityInBucket[place]];
        if (entity._state == EntityState::Disabled) {
            bucket.RemoveEntity(entity._id);
            continue;
        }
        entity._previousState = entity._state;
        entity._forceAnimationUpdate = entity._hasEnteredBucketLastFrame = false;
        if (_state.Kinds.IsGore(entity._prototyp))
            GoreFlight::Update(_frame, entity);
        hasLeaver |= bucket.IsOutside(entity._position);
    }
    return hasLeaver;
}

bool UpdateEntitiesJob::UpdateLivingPlaces(EntityBucket& bucket) {
    bool hasLeaver = false;
    for (const int slot : bucket._entityInBucket) {
        if (slot == EntityBucket::Nobody)
            continue;
        EntityInstanceData& entity = _state.Slots[slot];
        if (entity._dissolveTime > 0 && entity._dissolveTime <= _frame.Time)
            entity._normalizedHealth = -1;
        const bool isNeutral = entity._team == Team::NeutralFriendly;

        _frame.Feedback.Apply(entity, _frame.Time);
        if (!isNeutral)
            EntityBehaviour(_frame, entity, bucket.Cell()).Update();
        entity._hasEnteredBucketLastFrame = false;
        hasLeaver |= bucket.IsOutside(entity._position);

        // One that is killed while it spawns stays until it has died: in a dead place nothing would let it fall.
        if (entity._normalizedHealth <= 0 && (isNeutral || entity._state == EntityState::Dead))
            bucket.SetDead(slot);
    }
    return hasLeaver;
}

void ChangeBucketMembershipJob::Execute() {
    for (const AlertCall& call : _frame.Alerts.Items())
        AlertInRange(call);

    const GridRect& area = _update.Area();
    for (int row = area.MinY; row < area.MinY + area.RowCount(); ++row) {
        for (const int index : _update.BucketsWithLeavers(row)) {
            // Copies, because refiling changes the places.
            const EntityBucket::Places living = _state.Grid[index]._entityInBucket;
            const EntityBucket::Places dead = _state.Grid[index]._deadEntityInBucket;
            for (const int slot : living)
                Refile(slot, index, false);
            for (const int slot : dead)
                Refile(slot, index, true);
        }
    }
}

void ChangeBucketMembershipJob::AlertInRange(const AlertCall& call) {
    const BucketGrid& grid = _state.Grid;
    const auto wake = [&](EntityInstanceData& entity) {
        if (entity._team != Team::Enemy || entity._state != EntityState::Idle ||
            DistanceSquared(entity._position, call.Position) > Square(AlertRange))
            return;
        // The clock starts at the head start itself, and an alerted time must be above 0 to count.
        entity._alertedTime = std::max(_frame.Time - AlertHeadStart, std::numeric_limits<float>::min());
        entity._previousState = EntityState::Idle;
        _frame.SetNewEntityState(entity, EntityState::Alerted);
    };

    const GridRect area = GridRect::Around(call.Cell, AlertRange / grid.Scale()).Within(grid.Bounds());
    for (int y = area.MinY; y < area.MaxY; ++y)
        for (int x = area.MinX; x < area.MaxX; ++x)
            for (const int slot : grid[IVec2(x, y)]._entityInBucket)
                if (slot != EntityBucket::Nobody)
                    wake(_state.Slots[slot]);
}

void ChangeBucketMembershipJob::Refile(int slot, int bucketIndex, bool isDead) {
    if (slot == EntityBucket::Nobody)
        return;
    EntityInstanceData& entity = _state.Slots[slot];
    EntityBucket& bucket = _state.Grid[bucketIndex];
    if (entity._hasEnteredBucketLastFrame || !bucket.IsOutside(entity._position))
        return;

    if (const int targetIndex = NextBucketIndex(bucketIndex, entity._position); CanGo(targetIndex, isDead)) {
        bucket.RemoveEntity(slot);
        _state.Grid[targetIndex].AddEntity(slot, isDead);
        entity._previousBucketIndex = bucketIndex;
        entity._bucketIndex = targetIndex;
        entity._hasEnteredBucketLastFrame = true;
    } else if (!isDead) {
        entity._position = WithY(bucket.GetEdgePosition(entity._position), entity._position.y);
    } else {
        // With nowhere to lie it leaves the grid, and is never moved or drawn again. Its slot stays taken, dead, until
        // the level ends.
        bucket.RemoveEntity(slot);
        entity._bucketIndex = -1;
        entity._killFrame = _frame.FrameCount;
        entity._dissolveTime = _frame.Time;
    }
}

/// One step a frame, and sideways first.
int ChangeBucketMembershipJob::NextBucketIndex(int bucketIndex, Vec3 position) const {
    const EntityBucket& bucket = _state.Grid[bucketIndex];
    if (position.x < bucket._minX || position.x > bucket._maxX)
        return bucketIndex + (position.x < bucket._minX ? -1 : 1);
    return bucketIndex + (position.z < bucket._minZ ? -1 : 1) * _state.Grid.Width();
}

bool ChangeBucketMembershipJob::CanGo(int targetIndex, bool isDead) const {
    const EntityBucket* target = _state.Grid.Find(targetIndex);
    if (!target)
        return false;
    if (isDead)
        return target->_fillAmountDead < EntityBucket::MaxNumberOfDeadEntitiesPerBucket;
    return target->_fillAmount < EntityBucket::MaxNumberOfEntitiesPerBucket && !target->IsBlocked();
}

} // namespace halvorn
