#pragma once

#include "engine/base/NamedEnum.h"

namespace halvorn {

/// The slots of a robot. The first eight also index a player's action buttons.
NAMED_ENUM(EquipmentType, Head, Torso, LeftArm, RightArm, LeftWeapon, RightWeapon, Legs, Backpack, Drone);

inline constexpr int EquipmentTypeCount = 9;

/// The kind of a module. `Head` to `Legs` are the body modules, which are welded together.
NAMED_ENUM(CharacterModuleType, Head, Torso, LeftArm, RightArm, LeftHand, RightHand, Legs, Backpack, Drone, Weapon);

inline constexpr int CharacterModuleTypeCount = 10;
inline constexpr int BodyModuleTypeCount = 7;

/// The attachment points of rigid extensions. The name is also that of the object holding the extension.
NAMED_ENUM(CharacterModuleSlotType, None = -1, LeftHand_Weapon, RightHand_Weapon, LeftHand_Back, RightHand_Back,
           LeftArm_Upper, RightArm_Upper, LeftArm_Lower, RightArm_Lower, Torso_LeftShoulder, Torso_RightShoulder,
           Torso_Backpack, Torso_Chest, Torso_Belly, Torso_WaistFront, Torso_WaistLeft, Torso_WaistRight, Head_Eyes,
           Head_Mouth, Head_Left, Head_Right, Head_Neck, Head_Top, Head_Back, Legs_LeftUpper, Legs_RightUpper,
           Legs_LeftLower, Legs_RightLower, Legs_LeftAncle, Legs_RightAncle, Backpack_Left, Backpack_Right,
           Backpack_Top, Backpack_Bottom, Weapon_Magazine, Weapon_Scope, Weapon_Barrel, Weapon_Trigger, Wheel_1,
           WheelConnection, Wheel_2, Wheel_3, Wheel_4);

/// How rare a module or item is.
NAMED_ENUM(RarityType, Junk, Common, Rare, Epic, Legendary);

inline constexpr int RarityTypeCount = 5;

/// The robot a player starts a run with. Bosses count as `Pimsel`.
NAMED_ENUM(StartCharacterType, Pimsel, Wrenna, Katoro, Ilsebet);

/// The lasting upgrades bought with perk points; indexes the perk levels of the save.
NAMED_ENUM(PerkType, UnlockBackpacks, UnlockDrones, UnlockItemSpace, IncreasedStartCash, RecoverBodypartFromLastRun,
           StartWithRandomItem, StartWithRandomWeapon, IncreasedPickupRangeAndPower, ExtraItemSelection,
           StartCharacters, DamageBoost);

inline constexpr int PerkTypeCount = 11;

} // namespace halvorn
