/*
 * Works out what a firing result takes from its creator and target: the power that the creator's
 * stats add, and the pose at which it starts. OriginOn asks ResultOrigins for a position and a
 * facing and hands them to WithOffset. Power is read from the stats anew on each call, so two
 * calls may differ if the stats changed in between.
 */
#include "actions/results/ResultUse.h"

#include "actions/Combatants.h"
#include "actions/aim/ResultOrigins.h"

namespace halvorn {

using namespace Combatants;

ModBaseValue ResultApplication::Power() const {
    return GetActionPowerModifier(Action, Creator);
}

ResultPose ResultApplication::OriginOn(const EntityInstanceData& record, int index) const {
    const ActionLocalOriginType origin = Result->LocalOriginType();
    return WithOffset({ResultOrigins::GetPosition(record, origin, index, Equipment, Lead),
                       ResultOrigins::GetOriginForward(record, origin, Creator)});
}

ResultPose ResultApplication::WithOffset(ResultPose pose) const {
    return {pose.Position + LookRotation(pose.Facing) * Result->Offset(), pose.Facing};
}

Vec3 ResultApplication::CreatorsAim() const {
    const EntityInstanceData& creator = Record(Creator);
    return TargetSearch::GetAimPosition(Creator, creator._position, creator._team, Lead);
}

// Origin and type each add their own share: a buff from an ability gets ActionAbilityPower plus
// ActionBuffPower. An Undefined one adds nothing.
ModBaseValue GetActionPowerModifier(const ActionConfiguration* action, int creatorId) {
    ModBaseValue power;
    if (!action || !HasRecord(creatorId))
        return power;
    const EntityValueData& stats = Stats(creatorId);
    if (action->Origin() != ActionOriginType::Undefined)
        power += action->Origin() == ActionOriginType::Ability ? stats.ActionAbilityPower : stats.ActionItemPower;
    if (action->Type() != ActionType::Undefined)
        power += action->Type() == ActionType::Buff ? stats.ActionBuffPower : stats.ActionDebuffPower;
    return power;
}

} // namespace halvorn
