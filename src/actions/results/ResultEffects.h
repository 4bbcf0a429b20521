#pragma once

#include "actions/results/ParticleResults.h"
#include "actions/results/SoundResults.h"
#include "actions/results/SpawnResults.h"
#include "actions/results/StatResults.h"
#include "actions/results/VitalResults.h"

namespace halvorn {

class ActionRoster;
class ActionSlots;

/// Does one result to one target, or takes it back, by handing it to the family of its type.
class ResultEffects {
public:
    ResultEffects(ActionSlots& slots, ActionRoster& roster, VitalResults& vitals)
        : _slots(slots), _roster(roster), _vitals(vitals) {}

    /// Begins a level; the horde's records must exist.
    void Reset();
    /// Drops whatever lasting results remember of a character, whose record is about to be another's.
    void Forget(int entityIndex);

    /// Ends what the fallen leave running and no action of theirs will end.
    void EndLoopsOfTheFallen() { _sounds.StopLoopsOfTheFallen(); }

    void ApplyActionResultOnTarget(const ResultApplication& use);
    void UndoActionResult(const ResultApplication& use);

private:
    /// Null, and an error in the log, when the use names no slot.
    ActionData* RequireSlot(const ResultApplication& use);
    void SpawnAction(const ResultApplication& use);
    /// Undoes each of the results whose type the undo result names.
    void UndoAll(const ResultApplication& use, const ActionResults& results);

    ActionSlots& _slots;
    ActionRoster& _roster;
    VitalResults& _vitals;
    StatResults _stats;
    ParticleResults _particles;
    SoundResults _sounds;
    SpawnResults _spawns;
};

} // namespace halvorn
