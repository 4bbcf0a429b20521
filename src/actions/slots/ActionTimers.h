#pragma once

#include "actions/ActionData.h"

namespace halvorn {

struct ActionConfigurationData;
struct EntityValueData;

/// The cooldown and running time of one slot at one moment, as buttons show them. The running time is stretched by
/// the creator's stats, but the cooldown is shown as it is authored: the stats that shorten it in the jobs do not
/// enter here.
class ActionTimers {
public:
    ActionTimers(const ActionData& slot, const ActionConfigurationData& snapshot, const EntityValueData& stats,
                 float now);

    /// Whether the cooldown, or the running time, is over.
    bool IsReady() const;
    /// The whole seconds left, or −1 when there is nothing to count.
    int Caption(bool showsDuration) const;
    /// 0.5 disabled, 1 always active, 1 to 2 running, 2 to 3 cooling, 3 to 4 in the first second of being ready.
    float ButtonValue(bool showsDuration, bool isAlwaysActive, float deltaTime) const;

private:
    float WaitingValue() const;
    float RunningValue(float deltaTime) const;

    ActionState _state;
    float _cooldown;
    float _duration;
    float _cooldownLeft;
    float _durationLeft;
};

/// The cooldown as it is authored, before any stat.
float RawCooldown(const ActionData& slot, const ActionConfigurationData& snapshot);

} // namespace halvorn
