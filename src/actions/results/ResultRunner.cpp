/*
 * Runs the result lists of actions that were found triggered, ticked or untriggered, and keeps the
 * results that are to happen later. From a list, each entry passes its chance, then either waits
 * in the delayed queue or goes straight to its targets through ResultEffects. Any result may
 * delete or replace the action it came from, so slots are recognised by their generation before
 * and after a list runs. The number of occurrences rolled at the trigger is stored in the slot and
 * used again when the action ends.
 */
#include "actions/results/ResultRunner.h"

#include "actions/Combatants.h"
#include "actions/jobs/ActionSignals.h"
#include "actions/results/ResultEffects.h"
#include "actions/results/ResultKinds.h"
#include "actions/results/ResultTargets.h"
#include "actions/slots/ActionRegistry.h"
#include "actions/slots/ActionSlots.h"
#include "core/audio/AudioData.h"
#include "core/audio/AudioManager.h"
#include "core/shell/UpdateManager.h"
#include "engine/base/Clock.h"
#include "engine/math/Random.h"

namespace halvorn {
namespace {

using namespace Combatants;

constexpr size_t ExpectedDelayedResults = 1024;

/// A roll can be exactly 0, which must not pass where there is no chance at all.
bool IsWithin(float roll, float chance) {
    return chance > 0 && roll <= chance;
}

/// How often the trigger results run: the owner's stats may repeat anything but a debuff.
int RollOccurrences(const ActionConfiguration& action, int owner) {
    // One roll decides both. With chances of 0.1 for triple and 0.2 for double, a roll up to 0.1
    // gives three, up to 0.3 gives two, and anything above gives one.
    const float roll = Random::Value();
    const float triple = Stats(owner).ActionTripleOcurranceChance;
    const bool isTriple = IsWithin(roll, triple);
    const bool isDouble = IsWithin(roll, triple + Stats(owner).ActionDoubleOcurranceChance.Value());
    if (action.Type() == ActionType::Debuff || (!isTriple && !isDouble))
        return 1;

    const AudioManager& audio = *AudioManager::Instance();
    if (AudioData* sound = isTriple ? audio.ActionTrippleOccuranceSound() : audio.ActionDoubleOccuranceSound())
        sound->PlaySound3DAtVector3AndForget(Record(owner)._position);
    return isTriple ? 3 : 2;
}

/// A certain result draws no number.
bool RollChance(float chance) {
    return chance + std::numeric_limits<float>::epsilon() >= 1 || IsWithin(Random::Value(), chance);
}

// Picks the results that must run even when an action is cut short. Undoing a health or shield
// change is left out, so ending early does not take back healing or damage.
bool EndsSomething(const ActionResultConfiguration& result) {
    if (ResultKinds::IsUndo(result.Type()))
        return !ResultKinds::ChangesVitals(result.UndoTargetType());
    // Transparency and the extra shield have no undo: an action ends them by setting them again.
    return result.Type() == ActionResultType::PlayerOrBoss_SetAlpha ||
           result.Type() == ActionResultType::ExtraShield_Charge;
}

} // namespace

ResultRunner::ResultRunner(const ActionRegistry& registry, ActionSlots& slots, ResultEffects& effects)
    : _registry(registry), _slots(slots), _effects(effects) {
    _delayed.reserve(ExpectedDelayedResults);
}

// The order counts for an action that stands in several lists: its trigger results run before its
// ticks, and those before its untrigger results.
void ResultRunner::ApplyResultsFromLastFrame(ActionFindings& findings) {
    for (const ListedAction used : findings.UsedWithoutResults.Items())
        ActionSignals::NoteActiveActionUsed(_slots[used.Index].CreatorId, _slots[used.Index].EquipmentType);
    Walk(findings.Triggered, "Triggered", LogLevel::Warning, &ResultRunner::Trigger);
    Walk(findings.Ticked, "Ticked", LogLevel::Error, &ResultRunner::Tick);
    Walk(findings.Untriggered, "Untriggered", LogLevel::Error, &ResultRunner::Untrigger);

    // A pause may begin before the next jobs do, and the lists must not be applied again after it.
    findings.Clear();
}

void ResultRunner::ApplyDueResults() {
    // The time is read once and kept, so the removal below picks the same entries as the loop,
    // however long the results take.
    const auto isDue = [now = Clock::Now()](const Delayed& delayed) { return delayed.DueTime <= now; };
    // By index and on a copy, because a result may delay others. Those are due in a later frame.
    const auto count = static_cast<ptrdiff_t>(_delayed.size());
    for (ptrdiff_t i = 0; i < count; ++i) {
        if (!isDue(_delayed.begin()[i]))
            continue;
        // One failing result must not stop the others. It is still removed below, as are those no
        // longer wanted, so nothing is tried twice.
        try {
            if (const Delayed delayed = _delayed.begin()[i]; IsStillWanted(delayed))
                ApplyActionResult(delayed.Use);
        } catch (...) {
            Log::CurrentException("A delayed action result");
        }
    }
    // Found anew after the loop, because entries added meanwhile may have moved the storage. Only
    // the first count entries are considered, so whatever was added during the loop survives.
    const auto end = _delayed.begin() + count;
    _delayed.erase(std::remove_if(_delayed.begin(), end, isDue), end);
}

void ResultRunner::ApplyUntriggerResults(ActionData& slot) {
    // Stamped first, so that a result which removes this very action does not end it a second time.
    slot.LastUntriggerFrame = Clock::Frame();
    // Repeats as often as the trigger did, so that an action which tripled its bonuses also undoes
    // them three times.
    ApplyList(slot, _registry.At(slot.ConfigIndex).UntriggerResults(), slot.LastOccurence);
}

// Skips both chance and delay, unlike ApplyList: an action that is being ended early cannot leave
// its undo to a roll or to a later frame.
void ResultRunner::TakeBackLastingResults(const ActionData& slot) {
    const ActionResults& results = _registry.At(slot.ConfigIndex).UntriggerResults();
    for (int occurrence = 0; occurrence < slot.LastOccurence; ++occurrence) {
        for (size_t place = 0; place < results.size(); ++place) {
            if (!results[place].Config || !EndsSomething(*results[place].Config))
                continue;
            const ResultUse use = UseOf(slot, results, place);
            ApplyActionResult(use);
            // The fallen no longer count among their own allies.
            if (use.TargetType == ActionResultTargetType::Allies_All && !LivingRobotOf(use.Owner))
                _effects.ApplyActionResultOnTarget({use, use.Owner});
        }
    }
}

void ResultRunner::Walk(const AppendList<ListedAction>& list, std::string_view name, LogLevel badConfigLevel,
                        void (ResultRunner::*step)(ActionData&)) {
    for (size_t place = 0; place < list.Size(); ++place) {
        const ListedAction listed = list.Items()[place];
        if (!_slots.Has(listed.Index)) {
            Log::Error("{} this frame out of bounds: {}  {}", name, listed.Index, place);
            continue;
        }
        ActionData& slot = _slots[listed.Index];
        // Tested for each entry at its turn, since an earlier one may have removed this action or
        // given its slot to another.
        if (slot.IsEmpty() || slot.Generation != listed.Generation)
            continue;
        if (_registry.Has(slot.ConfigIndex))
            (this->*step)(slot);
        else
            Log::Write(badConfigLevel, fmt::format("{} action config index out of range! ConfigIndex:{}  CreatorId:{}",
                                                   name, slot.ConfigIndex, slot.CreatorId));
    }
}

void ResultRunner::Trigger(ActionData& slot) {
    const ActionConfiguration& action = _registry.At(slot.ConfigIndex);
    // Remembered before the results run, as one of them may delete this action. The stamp below
    // must then not fall on whatever holds the slot next.
    const int generation = slot.Generation;
    // Stored before the list runs, because the untrigger results read it later to match the number
    // of repeats.
    slot.LastOccurence = RollOccurrences(action, _slots.ActionToTargetId(slot.Id));
    if (slot.IsActive)
        ActionSignals::NoteActiveActionUsed(slot.CreatorId, slot.EquipmentType);
    ApplyList(slot, action.TriggerResults(), slot.LastOccurence);
    if (slot.Generation == generation)
        slot.MarkTriggered(UpdateManager::Time(), Clock::Frame());
}

// Tick results run once per tick; the occurrences rolled at the trigger do not multiply them.
void ResultRunner::Tick(ActionData& slot) {
    const int generation = slot.Generation;
    ApplyList(slot, _registry.At(slot.ConfigIndex).TickResults(), 1);
    if (slot.Generation == generation)
        slot.MarkTicked(UpdateManager::Time(), Clock::Frame());
}

void ResultRunner::Untrigger(ActionData& slot) {
    const int generation = slot.Generation;
    ApplyUntriggerResults(slot);
    // The action was removed by its own results, so there is no cooldown left to decide.
    if (slot.Generation != generation)
        return;
    // Belongs to the character whose slot this is, who need not be the creator of the action.
    const float chance = Stats(_slots.ActionToTargetId(slot.Id)).ActionNoCooldownChance;
    slot.MarkUntriggered(UpdateManager::Time(), Clock::Frame(), IsWithin(Random::Value(), chance));
}

// Takes the slot by value, so the remaining results keep their creator and upgrade even if one of
// them empties the slot. Two times over A and B runs A, B, A, B, with a fresh roll for each.
void ResultRunner::ApplyList(ActionData slot, const ActionResults& results, int times) {
    for (int occurrence = 0; occurrence < times; ++occurrence)
        for (size_t place = 0; place < results.size(); ++place)
            ApplyActionResultWithTimingAndChance(slot, results, place);
}

// Gathers what a result needs into a value that outlives this frame, so a delayed one no longer
// reads the creator or the upgrade from the slot. Entries that are not upgraded get a factor of 1.
// The caller checks first that the entry has a configuration.
ResultUse ResultRunner::UseOf(const ActionData& slot, const ActionResults& results, size_t place) const {
    const ActionResultConfigurationDelayWrapper& entry = results[place];
    return {.Result = entry.Config,
            .Action = &_registry.At(slot.ConfigIndex),
            .Creator = slot.CreatorId,
            .Owner = _slots.ActionToTargetId(slot.Id),
            .ActionIndex = slot.Id,
            .ResultIndex = static_cast<int>(place),
            .IsUpgraded = slot.IsUpgraded,
            .Upgrade = slot.IsUpgraded ? entry.Upgrade : 1,
            .Equipment = slot.EquipmentType,
            .TargetType = entry.TargetType,
            .Range = entry.Range,
            .Lead = {entry.AutoAim, entry.AutoAimMode},
            .RandomOffset = entry.ROffset};
}

void ResultRunner::ApplyActionResultWithTimingAndChance(const ActionData& slot, const ActionResults& results,
                                                        size_t place) {
    const ActionResultConfigurationDelayWrapper& entry = results[place];
    // The chance is decided now and not when the delay is over, so a result that fails never
    // enters the queue.
    if (!entry.Config || !RollChance(entry.Chance))
        return;
    ResultUse use = UseOf(slot, results, place);
    // The aim is fixed at this moment, so a delayed throw goes where the creator was aiming when
    // it was ordered.
    if (use.Result->Type() == ActionResultType::Particle_Throw)
        use.ThrowAim = ResultApplication{use}.CreatorsAim();

    // At a clock of 12 a delay of 0.5 falls due at 12.5. A delay of zero or less applies at once,
    // within the current list.
    if (entry.Delay > 0)
        _delayed.push_back({Clock::Now() + entry.Delay, slot.Generation, use});
    else
        ApplyActionResult(use);
}

// Asked when a delayed result falls due; a false answer drops it for good. After the game is over
// nothing delayed is applied.
bool ResultRunner::IsStillWanted(const Delayed& delayed) const {
    if (Horde().IsGameOver())
        return false;
    const ActionData& slot = _slots[delayed.Use.ActionIndex];
    const ActionResultType type = delayed.Use.Result->Type();
    // What acts on the slot must not reach its next action, and a fallen player could never undo what lasts.
    if (type == ActionResultType::Action_DeleteSelf || type == ActionResultType::Modify_Charges)
        return slot.Generation == delayed.Generation;
    // A disabled slot holds back only lasting results. One with a single effect, such as damage,
    // still happens after its action has ended.
    return slot.State != ActionState::Disabled || !ResultKinds::IsLasting(*delayed.Use.Result);
}

// Targets are looked up here, so a delayed result reaches those that fit when it falls due and not
// those that fitted when it was queued.
void ResultRunner::ApplyActionResult(const ResultUse& use) {
    ResultTargets::ForEach(use, [this, &use](int target, float originScale) {
        _effects.ApplyActionResultOnTarget({use, target, originScale});
    });
}

} // namespace halvorn
