#pragma once

#include "actions/jobs/ActionFrame.h"
#include "horde/GridWindow.h"

namespace halvorn {

/// Runs the slots of the entities in and around the camera's view. A work item is one row of buckets.
struct ActionsJob {
    void Execute(int row) const;

    const ActionFrame* Frame = nullptr;
    /// It lies within the grid.
    GridRect Window;
    /// The first kind of gore, which has no actions.
    int GorePrototyp = -1;
};

/// Runs the slots of the players and bosses that have health left. A work item is one of them.
struct PlayerActionsJob {
    void Execute(int playerIndex) const;

    const ActionFrame* Frame = nullptr;
};

} // namespace halvorn
