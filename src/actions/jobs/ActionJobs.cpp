/*
 * Both jobs only choose which characters run and pass their record indexes to
 * SharedActionJobLogic: the first walks the buckets of a row, the second goes straight to the
 * robots' records, which follow the horde's.
 */
#include "actions/jobs/ActionJobs.h"

#include "actions/SharedActionJobLogic.h"
#include "horde/EntityBucket.h"
#include "horde/EntityInstanceData.h"

namespace halvorn {

void ActionsJob::Execute(int row) const {
    // A corpse runs its actions once, in the frame of its death, whichever place of the bucket holds it.
    const auto run = [this](int index) {
        if (index == EntityBucket::Nobody)
            return;
        const EntityInstanceData& entity = Frame->Entities[static_cast<size_t>(index)];
        if (entity._previousState != EntityState::Dead && entity._prototyp != GorePrototyp)
            SharedActionJobLogic::UpdateEntityActions(*Frame, index);
    };

    for (int x = Window.MinX; x < Window.MaxX; ++x) {
        // Row 0 is the window's lowest row: with a grid 100 wide, MinY 20 and row 3, x = 5 reads
        // bucket 5 + 100 * 23 = 2305.
        const EntityBucket& bucket = Frame->Buckets[static_cast<size_t>(x + Frame->Width * (Window.MinY + row))];
        for (const int index : bucket._entityInBucket)
            run(index);
        for (const int index : bucket._deadEntityInBucket)
            run(index);
    }
}

void PlayerActionsJob::Execute(int playerIndex) const {
    const int index = Frame->MaxEntityCount + playerIndex;
    if (Frame->Entities[static_cast<size_t>(index)]._normalizedHealth > 0)
        SharedActionJobLogic::UpdateEntityActions(*Frame, index);
}

} // namespace halvorn
