/*
 * Writes stat changes to a target and notes the power behind each, so that Undo can reverse
 * exactly what Apply wrote. Both go through Modify and find their note by result and action slot.
 * Global results leave no note, since they have no power to remember. Forget drops notes without
 * touching the stats.
 */
#include "actions/results/StatResults.h"

#include "actions/Combatants.h"

namespace halvorn {
namespace {

using namespace Combatants;

/// The power is added to a stat's change, not multiplied into it.
void Modify(const ResultApplication& use, const ModBaseValue& power, bool isUndo) {
    const EntityValueDataType stat = use.Result->EntityValueDataType();
    const auto write = [&](const auto& change) {
        // The upgrade is not noted, so an undo must bring the same one as its Apply.
        Horde().ModifyEntityValueData(use.Target, stat, isUndo ? change.Inverse() : change, use.Upgrade);
    };
    // A float stat takes just the modifier of the power, and its base is left out.
    if (ValueModifier::IsFloatStat(stat))
        write(use.Result->FloatValue() + FloatValue(power.Modifier()));
    else
        write(use.Result->ModBaseValue() + power);
}

} // namespace

void StatResults::Forget(int entityIndex) {
    _changes.RemoveIf(entityIndex, [](const Change&) { return true; });
}

void StatResults::Apply(const ResultApplication& use) {
    if (!HasRecord(use.Target))
        return;
    const ModBaseValue power = use.Power();
    Modify(use, power, false);
    if (use.IsGlobal())
        return;

    // Only the newest note can be counted up: powers of 5, 5 and 8 leave a note of 5 counted twice
    // and a newer one of 8, which is undone first.
    Change* latest = FindLatest(use);
    if (latest && latest->PowerBase == power.Base() && latest->PowerModifier == power.Modifier())
        ++latest->Count;
    else
        _changes.Add(use.Target, {use.Result, use.ActionIndex, power.Base(), power.Modifier(), 1});
}

void StatResults::Undo(const ResultApplication& use) {
    if (!HasRecord(use.Target))
        return;
    if (use.IsGlobal())
        return Modify(use, ModBaseValue::zero, true);

    Change* latest = FindLatest(use);
    if (!latest)
        return;
    Modify(use, {latest->PowerBase, latest->PowerModifier}, true);
    --latest->Count;
    // The other notes count at least 1, so this removes none but the one just used up. `latest`
    // must not be used afterwards.
    _changes.RemoveIf(use.Target, [](const Change& change) { return change.Count == 0; });
}

StatResults::Change* StatResults::FindLatest(const ResultApplication& use) {
    return _changes.Find(use.Target, [&use](const Change& change) {
        return change.Result == use.Result && change.ActionIndex == use.ActionIndex;
    });
}

} // namespace halvorn
