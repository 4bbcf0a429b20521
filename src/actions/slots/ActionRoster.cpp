/*
 * Fills and empties the action slots of characters. Both ways of adding let Prepare resolve the
 * conditions and register the action, then check the stack limit, look for room and write the
 * contents with Fill. A slot is emptied by setting its State, and its other fields stay as they
 * were until it is filled again. Where an action may still be in effect, the runner first applies
 * its untrigger results or takes back its lasting ones.
 */
#include "actions/slots/ActionRoster.h"

#include "actions/ActionOverlay.h"
#include "actions/Combatants.h"
#include "actions/results/ResultRunner.h"
#include "actions/slots/ActionRegistry.h"
#include "actions/slots/ActionSlots.h"
#include "actions/slots/ConditionTable.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "players/PlayerManager.h"

namespace halvorn {
namespace {

using namespace Combatants;

// Characters that are not robots have no build, so their holder carries nothing but the upgrade.
ConditionTable::Holder HolderOf(int entityIndex, EquipmentType equipment, bool isUpgraded) {
    if (!IsRobot(entityIndex))
        return {.IsUpgraded = isUpgraded};
    const int playerIndex = PlayerIndexOf(entityIndex);
    const auto& builds = PlayerManager::SaveData().PlayerDatas;
    // The test for a player comes first because the saved builds are indexed by player; a boss is
    // a robot too but has no entry there.
    const bool hasDrone = IsPlayer(entityIndex) &&
                          !builds[static_cast<size_t>(playerIndex)].Equipment(EquipmentType::Drone).IsZombieConfig();
    return {playerIndex, equipment, isUpgraded, hasDrone};
}

/// Null unless the character is a player and the scene shows actions.
ActionOverlay* OverlayOf(int entityIndex) {
    return IsPlayer(entityIndex) ? ActionOverlay::Instance() : nullptr;
}

// The Id belongs to the place and outlives its contents. The generation goes up by one with each
// filling, say from 4 to 5, so code that remembers the 4 can tell that the slot now holds
// something else.
void Fill(ActionData& slot, ActionData contents) {
    contents.Id = slot.Id;
    contents.Generation = slot.Generation + 1;
    slot = contents;
}

// Reads the slot's Id, creator and IsActive, so it has to follow Fill. Active actions are
// announced for players after the first one only.
void Announce(ActionConfiguration& action, const ActionData& slot) {
    ActionOverlay* overlay = OverlayOf(slot.CreatorId);
    if (overlay && !slot.IsActive)
        overlay->AddPassivePlayerAction(action, slot.Id, slot.CreatorId);
    else if (overlay && PlayerIndexOf(slot.CreatorId) > 0)
        overlay->InitializeActiveActionUIElements(action, slot.Id, slot.CreatorId, slot.EquipmentType);
}

} // namespace

void ActionRoster::AddEntityAction(ActionConfiguration& action, int entityIndex, bool isUpgraded) {
    const ActionData contents = Prepare(action, entityIndex, EquipmentType::RightWeapon, isUpgraded);
    if (contents.ConfigIndex == ActionRegistry::NotRegistered)
        return;
    // Stacks are counted by registry index, which is known only once Prepare has run.
    if (action.IsStackable() && _slots.StackSize(contents.ConfigIndex, entityIndex) >= action.MaxStacks())
        return;
    if (ActionData* slot = FindRoom(entityIndex))
        Fill(*slot, contents);
}

int ActionRoster::AddPlayerAction(ActionConfiguration& action, int entityIndex, EquipmentType equipment,
                                  bool isUpgraded) {
    ActionData contents = Prepare(action, entityIndex, equipment, isUpgraded);
    // The record is needed for the stats read below.
    if (contents.ConfigIndex == ActionRegistry::NotRegistered || !HasRecord(entityIndex))
        return Refused;
    // The character's own stat changes this limit, whereas AddEntityAction takes MaxStacks as it
    // is.
    const int stackLimit = ToInt(static_cast<float>(action.MaxStacks()) * Stats(entityIndex).ActionMaxStacks);
    if (action.IsStackable() && _slots.StackSize(contents.ConfigIndex, entityIndex) >= stackLimit)
        return Refused;

    ActionData* slot = FindRoom(entityIndex);
    if (!slot) {
        Log::Error("Unable to add action {} to player with index {}! All pipelines are full!", action.AssetName(),
                   PlayerIndexOf(entityIndex));
        return Refused;
    }
    // The displaced action is deleted while the slot still holds its creator, which Delete needs
    // to take it off the overlay.
    if (!slot->IsEmpty())
        Delete(slot->Id);
    // Set before Fill, because Announce reads it and FindRoom spares slots that have it.
    contents.IsActive = action.IsActiveInputAction();
    Fill(*slot, contents);
    Announce(action, *slot);
    return slot->Id;
}

void ActionRoster::Give(ActionConfiguration& action, int entityIndex, bool isUpgraded) {
    if (IsRobot(entityIndex))
        AddPlayerAction(action, entityIndex, EquipmentType::RightWeapon, isUpgraded);
    else
        AddEntityAction(action, entityIndex, isUpgraded);
}

void ActionRoster::Delete(int actionIndex) {
    ActionData& slot = _slots[actionIndex];
    // The creator is still readable after this, as only the State changes.
    slot.State = ActionState::Empty;
    if (ActionOverlay* overlay = OverlayOf(slot.CreatorId))
        overlay->RemovePassivePlayerAction(actionIndex, slot.CreatorId);
}

void ActionRoster::Remove(const ActionConfiguration& action, int entityIndex) {
    const int configIndex = _registry.IndexOf(action);
    for (ActionData& slot : _slots.BlockOf(entityIndex)) {
        // An emptied slot keeps its old ConfigIndex, so the index alone does not prove that the
        // action is there.
        if (slot.ConfigIndex != configIndex || slot.State == ActionState::Empty)
            continue;
        // The untrigger results may themselves empty this slot or put another action in it.
        // Comparing the generation afterwards keeps Delete from removing the newcomer.
        const int generation = slot.Generation;
        // An action that was already untriggered in this frame does not get its untrigger results
        // a second time.
        if (slot.LastTriggerTime > 0 && slot.LastUntriggerFrame != Clock::Frame())
            _runner.ApplyUntriggerResults(slot);
        if (slot.Generation == generation && slot.State != ActionState::Empty)
            Delete(slot.Id);
        return;
    }
}

void ActionRoster::Clear(int entityIndex) {
    for (ActionData& slot : _slots.BlockOf(entityIndex))
        slot.State = ActionState::Empty;
}

void ActionRoster::RemoveAll(int entityIndex) {
    for (ActionData& slot : _slots.BlockOf(entityIndex)) {
        if (slot.IsActive || WaitsForExtraShieldHit(slot))
            _runner.ApplyUntriggerResults(slot);
        slot.State = ActionState::Empty;
        // The test above looks at IsActive without the State, so leaving it set would run the
        // untrigger results again on a second call.
        slot.IsActive = false;
    }
}

void ActionRoster::Suspend(int entityIndex, ActionState state) {
    for (ActionData& slot : _slots.BlockOf(entityIndex)) {
        // This must look at the old state, before the line below replaces it.
        if (slot.State == ActionState::Running)
            _runner.TakeBackLastingResults(slot);
        if (slot.State != ActionState::Empty)
            slot.State = state;
    }
}

void ActionRoster::Reenable(int entityIndex) {
    // Empty slots are left out, since their old contents would otherwise come back to life.
    for (ActionData& slot : _slots.BlockOf(entityIndex))
        if (slot.State != ActionState::Empty)
            slot.State = ActionState::WaitingForTrigger;
}

ActionData ActionRoster::Prepare(ActionConfiguration& action, int entityIndex, EquipmentType equipment,
                                 bool isUpgraded) {
    ActionData contents{
        .State = ActionState::WaitingForTrigger,
        .CreatorId = entityIndex,
        .TriggerActionResultCount = static_cast<int>(action.TriggerResults().size()),
        .TickActionResultCount = static_cast<int>(action.TickResults().size()),
        .UntriggerActionResultCount = static_cast<int>(action.UntriggerResults().size()),
        .EquipmentType = equipment,
        .LastChargeTime = NeverHappened,
        .LastTriggerTime = NeverHappened,
        .LastUntriggerTime = NeverHappened,
        .IsUpgraded = isUpgraded,
        .IsRequireFreeSight = action.RequireFreeSight(),
        .Stacks = 1,
        .Charges = action.StartCharges(),
    };
    // The action is registered only when its conditions could be resolved, so a failed one takes
    // no place in the registry. Callers recognize failure by the ConfigIndex. Id and Generation
    // are left to Fill.
    if (_conditions.Resolve(action, HolderOf(entityIndex, equipment, isUpgraded), contents))
        contents.ConfigIndex = _registry.Register(action);
    return contents;
}

ActionData* ActionRoster::FindRoom(int entityIndex) {
    const auto priority = [this](const ActionData& slot) { return _registry.At(slot.ConfigIndex).Priority(); };
    ActionData* lowest = nullptr;
    for (ActionData& slot : _slots.BlockOf(entityIndex)) {
        if (slot.IsEmpty())
            return &slot;
        // Active slots are never given up, so a block full of them yields null. On equal priority
        // the earlier slot stays chosen: priorities 3, 1, 1 give the second slot. Empty slots have
        // returned by now, so the registry is asked only about filled ones.
        if (!slot.IsActive && (!lowest || priority(slot) < priority(*lowest)))
            lowest = &slot;
    }
    return lowest;
}

bool ActionRoster::WaitsForExtraShieldHit(const ActionData& slot) const {
    // Only the first untrigger condition is looked at, and it is compared with NoCondition before
    // it serves as an index.
    const int first = slot.UntriggerConditions[0];
    return !slot.IsEmpty() && first != NoCondition &&
           _conditions.Entries()[static_cast<size_t>(first)].Type == ActionConditionType::ExtraShild_Hit;
}

} // namespace halvorn
