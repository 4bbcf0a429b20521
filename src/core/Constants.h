#pragma once

/// Limits, ids and keys that the whole game agrees on. Saves and fixed-size job records depend on them, which is why
/// they are not content.
namespace halvorn::Constants {

inline constexpr int MaximumPlayerCount = 4;
inline constexpr int MaximumItemsPerPlayer = 12;
/// The equipment slots of a robot.
inline constexpr int ModuleTypeCount = 9;
/// The start characters.
inline constexpr int CharacterTypeCount = 4;
inline constexpr int MaximumNumberOfHitSpheres = 3;
inline constexpr int MaximumNumberOfActionConditions = 3;
inline constexpr int MinimumPlayerLevelToShowDamageBoost = 17;

/// Share of its speed that a robot keeps with one hand raised.
inline constexpr float AimMovementModifierSingle = 0.7f;
/// Share of its speed that a robot keeps with both hands raised.
inline constexpr float AimMovementModifierDual = 0.5f;

/// Layer of objects that only a baking camera sees.
inline constexpr int BakingLayer = 3;
inline constexpr int FloorLayer = 6;

/// Id of the item that the winner of a run carries into the next.
inline constexpr char TrophyLegGUID[] = "8395c125a19a5f548bac407b5bbaad0a";
/// Id of the item that makes rerolls cheaper.
inline constexpr char FreeRerollItemGUID[] = "04f984a7dac0cf541948b534bba626cc";

inline constexpr char ControlSchemeGamepad[] = "Gamepad";
inline constexpr char ControlSchemeMouseKeyboard[] = "MouseKeyboard";
inline constexpr char ActionMap_Gameplay[] = "Gameplay";
inline constexpr char ActionMap_UI[] = "UI";

inline constexpr char Action_Menu[] = "Menu";
inline constexpr char Action_Cancel[] = "Cancel";
inline constexpr char Action_Move[] = "Move";
inline constexpr char Action_Aim[] = "Aim";
inline constexpr char Action_FireLeft[] = "FireLeft";
inline constexpr char Action_FireRight[] = "FireRight";
inline constexpr char Action_Torso[] = "ActionTorso";
inline constexpr char Action_Legs[] = "ActionLegs";
inline constexpr char Action_Head[] = "ActionHead";
inline constexpr char Action_LeftArm[] = "ActionLeftArm";
inline constexpr char Action_RightArm[] = "ActionRightArm";
inline constexpr char Action_Backpack[] = "ActionBackpack";
inline constexpr char Action_ToggleAutoShoot[] = "ToggleAutoShoot";

inline constexpr char DefaultLocalisationTable[] = "Default";
/// Followed by a stat's name, these give the keys of its short caption, its full caption and its tooltip.
inline constexpr char Localisation_Attribute[] = "attribute.";
inline constexpr char Localisation_AttributeFull[] = "attribute.full.";
inline constexpr char Localisation_AttributeTooltip[] = "attribute.tooltip.";

/// Key in the settings file: 1 once the first-start difficulty panel has been closed.
inline constexpr char Prefs_FirstStartDifficultySet[] = "FirstStartDifficultySet";

} // namespace halvorn::Constants
