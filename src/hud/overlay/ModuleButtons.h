#pragma once

#include "control/InGameInterface.h"
#include "data/enums/CharacterEnums.h"
#include "hud/overlay/OverlaySettings.h"

#include <optional>

namespace halvorn {

class AbstractPlayerData;
class PlayerData;
class Texture;

/// The module behind each place in a row of buttons.
inline constexpr std::array<EquipmentType, ModuleButtonCount> ButtonModules{
    EquipmentType::Head,    EquipmentType::RightArm, EquipmentType::Torso,
    EquipmentType::LeftArm, EquipmentType::Legs,     EquipmentType::Backpack};

/// Nothing for the weapons and the drone.
std::optional<int> EquipmentTypeToIndex(EquipmentType module);

constexpr ParticleUIElementType ButtonTypeAt(int place) {
    return static_cast<ParticleUIElementType>(ToIndex(ParticleUIElementType::ActionHead) + place);
}

/// The action that a module's button shows: the last one that has an icon and is triggered by input. May be null.
const ActionConfiguration* FindButtonAction(const AbstractPlayerData& build, EquipmentType module);

/// The picture of the key or button that works a place on this player's device. May be null.
Texture* GetInputCaptionTexture(const PlayerData& player, int place);

/// Tells a player's robot which action slots its arms have, and whether they are aimed with a marker.
void BindAimMarkers(const PlayerData& player);

} // namespace halvorn
