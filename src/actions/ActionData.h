#pragma once

#include "core/Constants.h"
#include "data/enums/ActionEnums.h"
#include "data/enums/CharacterEnums.h"
#include "engine/math/Scalar.h"

#include <array>

namespace halvorn {

/// `Disabled` is the slot of a dead player: it keeps its action for a revival, but counts as free.
NAMED_ENUM(ActionState, Empty, WaitingForTrigger, Running, Disabled);

inline constexpr int ActionsPerEntity = 5;
/// For each player and each boss.
inline constexpr int ActionsPerPlayer = 20;
/// One for each of the first eight equipment types.
inline constexpr int ActionButtonCount = 8;

/// The time of something that never happened to a slot, so that every cooldown since then is over.
inline constexpr float NeverHappened = -FloatMax;

/// The entity index that stands for nobody: the creator and owner of global results.
inline constexpr int NoCharacter = -1;
/// The entity index that stands for the point its creator aims at.
inline constexpr int AimPositionTarget = -2;

inline constexpr int NoCondition = -1;
/// The conditions of one phase, as indexes into the condition table.
using ConditionIndexes = std::array<int, Constants::MaximumNumberOfActionConditions>;
inline constexpr ConditionIndexes NoConditions{NoCondition, NoCondition, NoCondition};

/// One action slot: an action that a character holds, and where it stands. Times are on the game clock.
struct ActionData {
    /// Whether a new action may take the slot.
    bool IsEmpty() const { return State == ActionState::Empty || State == ActionState::Disabled; }
    bool HasTriggerActionResult() const { return TriggerActionResultCount > 0; }
    bool HasTickActionResult() const { return TickActionResultCount > 0; }
    bool HasUntriggerActionResult() const { return UntriggerActionResultCount > 0; }

    /// Notes a trigger. A slot that its own results emptied or disabled stays so.
    void MarkTriggered(float time, int frame);
    void MarkTicked(float time, int frame);
    /// Starts the cooldown, unless it is skipped.
    void MarkUntriggered(float time, int frame, bool skipsCooldown);

    /// The slot's own index.
    int Id = 0;
    /// Counts the actions that the slot has held, which tells the present one from those before it.
    int Generation = 0;
    ActionState State = ActionState::Empty;
    /// The action's place in the registry; −1 in a slot that was never used.
    int ConfigIndex = -1;
    /// The entity index of the character that holds the slot.
    int CreatorId = NoCharacter;

    ConditionIndexes ChargeConditions = NoConditions;
    ConditionIndexes TriggerConditions = NoConditions;
    ConditionIndexes TickConditions = NoConditions;
    ConditionIndexes UntriggerConditions = NoConditions;
    int TriggerActionResultCount = 0;
    int TickActionResultCount = 0;
    int UntriggerActionResultCount = 0;

    /// The slot of the module that brought the action, or the place of the item that did.
    halvorn::EquipmentType EquipmentType = halvorn::EquipmentType::LeftWeapon;

    float LastChargeTime = -1;
    float LastTriggerTime = -1;
    float LastTickTime = NeverHappened;
    float LastUntriggerTime = -1;
    /// Seconds taken off the cooldown that starts at the next untrigger.
    float AntiCooldown = 0;
    int LastChargeFrame = -1;
    int LastTriggerFrame = -1;
    int LastTickFrame = -1;
    int LastUntriggerFrame = -1;
    /// How often the results of the last trigger ran, 1 to 3. Those of the untrigger run as often.
    int LastOccurence = 1;

    /// Whether a button triggers it.
    bool IsActive = false;
    bool IsUpgraded = false;
    bool IsRequireFreeSight = false;
    /// Its rank, from 1, among the owner's live slots of the same action.
    int Stacks = -1;
    int Charges = -1;
};

/// One entry of the condition table.
struct ActionConditionData {
    ActionConditionType Type = ActionConditionType::Always;
    float Value = 0;
};

} // namespace halvorn
