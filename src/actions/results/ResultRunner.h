#pragma once

#include "actions/jobs/ActionFrame.h"
#include "actions/results/ResultUse.h"
#include "engine/base/Log.h"

#include <vector>

namespace halvorn {

class ActionRegistry;
class ResultEffects;

/// Completes the steps that the jobs found: it decides how often and when each result fires, has it applied to its
/// targets, and then moves the slot on. A result may change any slot, the running one included.
class ResultRunner {
public:
    ResultRunner(const ActionRegistry& registry, ActionSlots& slots, ResultEffects& effects);

    /// All triggers, then all ticks, then all untriggers. The findings are then empty.
    void ApplyResultsFromLastFrame(ActionFindings& findings);
    /// Applies the delayed results whose time has come. That time is the engine's, which a pause does not stop.
    void ApplyDueResults();

    /// As often as the slot's last trigger occurred. The slot's state is left to the caller.
    void ApplyUntriggerResults(ActionData& slot);
    /// For an owner that has fallen: at once, only the untrigger results that end something, and no heal or loss.
    void TakeBackLastingResults(const ActionData& slot);

private:
    struct Delayed {
        double DueTime = 0;
        /// Of the slot when the action fired.
        int Generation = 0;
        ResultUse Use;
    };

    /// Runs `step` on each listed slot that still holds the action it held when it was listed.
    void Walk(const AppendList<ListedAction>& list, std::string_view name, LogLevel badConfigLevel,
              void (ResultRunner::*step)(ActionData&));
    void Trigger(ActionData& slot);
    void Tick(ActionData& slot);
    void Untrigger(ActionData& slot);

    /// `slot` is a copy, because the results may hand the real one to another action.
    void ApplyList(ActionData slot, const ActionResults& results, int times);
    ResultUse UseOf(const ActionData& slot, const ActionResults& results, size_t place) const;
    void ApplyActionResultWithTimingAndChance(const ActionData& slot, const ActionResults& results, size_t place);
    bool IsStillWanted(const Delayed& delayed) const;
    void ApplyActionResult(const ResultUse& use);

    const ActionRegistry& _registry;
    ActionSlots& _slots;
    ResultEffects& _effects;
    /// In the order they were fired.
    std::vector<Delayed> _delayed;
};

} // namespace halvorn
