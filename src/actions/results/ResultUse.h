#pragma once

#include "actions/ActionData.h"
#include "actions/aim/TargetSearch.h"
#include "data/actions/ActionConfiguration.h"

namespace halvorn {

struct EntityInstanceData;

/// One firing of a result, before its targets are known. The defaults are those of a global result.
struct ResultUse {
    /// Global results belong to no action: they have no power, and show no numbers.
    bool IsGlobal() const { return Action == nullptr; }

    const ActionResultConfiguration* Result = nullptr;
    const ActionConfiguration* Action = nullptr;
    /// Whose stats power the result, and whose block holds the action.
    int Creator = NoCharacter;
    int Owner = NoCharacter;
    int ActionIndex = -1;
    /// The result's place in its list.
    int ResultIndex = 0;

    /// Whether the action is upgraded, and the factor that this puts on the result; 1 when it is not.
    bool IsUpgraded = false;
    float Upgrade = 1;
    /// What brought the action.
    EquipmentType Equipment = EquipmentType::RightWeapon;

    ActionResultTargetType TargetType = ActionResultTargetType::Self;
    float Range = FloatMax;
    AimLead Lead;
    /// How far the aim may stray along each axis.
    float RandomOffset = 0;
    /// Where a throw was aimed when the action fired.
    Vec3 ThrowAim{0};
};

/// A point and the way it faces.
struct ResultPose {
    Vec3 Position{0};
    Vec3 Facing{0};
};

/// One firing of a result on one of its targets.
struct ResultApplication : ResultUse {
    /// What the creator's stats add to the results of this action.
    ModBaseValue Power() const;
    float PowerUp(float value) const { return value * Power(); }

    /// The result's origin on a character, moved by its offset. `index` chooses the robot, if any, to take it from.
    ResultPose OriginOn(const EntityInstanceData& record, int index) const;
    /// The pose moved by the result's offset, which turns with the facing.
    ResultPose WithOffset(ResultPose pose) const;
    /// Where the creator, who must have a record, aims.
    Vec3 CreatorsAim() const;

    /// An entity index, or AimPositionTarget.
    int Target = NoCharacter;
    /// The size of the target.
    float OriginScale = 1;
};

/// The sum of the creator's power stats that apply to the action; nothing for null.
ModBaseValue GetActionPowerModifier(const ActionConfiguration* action, int creatorId);

} // namespace halvorn
