#pragma once

#include "actions/jobs/ActionFrame.h"

namespace halvorn {

/// Tests conditions for one slot of one character. It changes nothing but the frame's random cursor and its claim on
/// the extra shield, so any job may use it.
class ConditionCheck {
public:
    ConditionCheck(const ActionFrame& frame, int entityIndex, const ActionData& slot);

    /// Whether all of a list hold. Those after the first that fails are not tested.
    bool AreMet(const ConditionIndexes& conditions, bool isUntrigger = false) const;
    bool IsConditionMatched(const ActionConditionData& condition, bool isUntrigger) const;

private:
    float CooldownEnd() const;
    float Duration() const;
    bool IsPressed(int button) const;
    bool IsBossVisible() const;
    /// The living of other teams, props included, in a square that is a bucket shorter on its positive sides.
    float GetNumberOfEnemiesInRange(int buckets) const;

    const ActionFrame& _frame;
    const EntityInstanceData& _owner;
    const EntityValueData& _stats;
    const ActionData& _slot;
    const ActionConfigurationData& _action;
};

} // namespace halvorn
