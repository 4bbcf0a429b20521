#pragma once

#include "control/InGameInterface.h"
#include "data/enums/CharacterEnums.h"
#include "engine/input/Control.h"
#include "hud/overlay/OverlaySettings.h"

#include <optional>
#include <string_view>

namespace halvorn {

class AbstractPlayerData;
class Locale;
class PlayerData;
class PlayerInput;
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

/// The picture of the key or button that works a place on this player's device, with a key's cap written in the
/// language given or else the player's. May be null.
Texture* GetInputCaptionTexture(const PlayerData& player, int place, const Locale* language = nullptr);
/// The same in a control scheme ("Gamepad" or "MouseKeyboard"), with the pictures of a family of pads, or of the
/// current pad's; any scheme's first binding when it is empty. Bindings the player has changed hold in every player's
/// set, so any player's input serves.
Texture* GetInputCaptionTexture(PlayerInput& input, int place, std::string_view scheme,
                                std::optional<GamepadFamily> family = std::nullopt, const Locale* language = nullptr);

/// Tells a player's robot which action slots its arms have, and whether they are aimed with a marker.
void BindAimMarkers(const PlayerData& player);

} // namespace halvorn
