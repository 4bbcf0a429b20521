#pragma once

#include "actions/aim/TargetSearch.h"
#include "data/enums/CharacterEnums.h"

namespace halvorn {

struct EntityInstanceData;

/// Where on or near a character a result starts, and which way it faces. The record gives the pose; when `index` is
/// that of a player or boss, its robot gives the muzzles, the body and the facing.
namespace ResultOrigins {

/// `equipment` is what brought the action.
Vec3 GetPosition(const EntityInstanceData& record, ActionLocalOriginType origin, int index, EquipmentType equipment,
                 AimLead lead);
Vec3 GetOriginForward(const EntityInstanceData& record, ActionLocalOriginType origin, int index);

/// Whether the actions of this equipment use the left hand.
constexpr bool IsLeft(EquipmentType equipment) {
    return equipment == EquipmentType::LeftArm || equipment == EquipmentType::LeftWeapon ||
           equipment == EquipmentType::Legs;
}

} // namespace ResultOrigins
} // namespace halvorn
