#pragma once

#include "actions/results/ResultUse.h"
#include "actions/results/TargetLedger.h"

namespace halvorn {

/// Changes stats, and remembers the action power that went into each change: the creator's power may be another by
/// the time the change is undone, and the stat must still come back to where it was.
class StatResults {
public:
    void Reset(int recordCount) { _changes.Reset(recordCount); }
    void Forget(int entityIndex);

    void Apply(const ResultApplication& use);
    /// Takes back the latest such change of an action. A target that never had one is left alone.
    void Undo(const ResultApplication& use);

private:
    struct Change {
        const ActionResultConfiguration* Result = nullptr;
        int ActionIndex = -1;
        float PowerBase = 0;
        float PowerModifier = 0;
        /// How many of this change are in force.
        int Count = 0;
    };

    Change* FindLatest(const ResultApplication& use);

    TargetLedger<Change> _changes;
};

} // namespace halvorn
