#pragma once

#include "actions/ActionData.h"

#include <span>

namespace halvorn {

class ActionConfiguration;
class ActionRegistry;
class ActionSlots;
class ConditionTable;
class ResultRunner;

/// Gives actions to characters and takes them away again: by a result, at a death, or with the robot that held them.
class ActionRoster {
public:
    static constexpr int Refused = -1;

    ActionRoster(ActionRegistry& registry, ConditionTable& conditions, ActionSlots& slots, ResultRunner& runner)
        : _registry(registry), _conditions(conditions), _slots(slots), _runner(runner) {}

    void AddEntityAction(ActionConfiguration& action, int entityIndex, bool isUpgraded);
    /// The slot, or Refused.
    int AddPlayerAction(ActionConfiguration& action, int entityIndex, EquipmentType equipment, bool isUpgraded);
    /// To any character, as an action that none of its equipment brought.
    void Give(ActionConfiguration& action, int entityIndex, bool isUpgraded);

    /// Empties one slot without any result.
    void Delete(int actionIndex);
    /// Ends and empties the character's first slot that holds the action.
    void Remove(const ActionConfiguration& action, int entityIndex);
    /// Empties a character's block without any result.
    void Clear(int entityIndex);
    /// Ends what a robot's buttons and extra shield had begun, and empties its block.
    void RemoveAll(int entityIndex);

    /// Takes back what a fallen robot's running actions did, and leaves its slots in that state.
    void Suspend(int entityIndex, ActionState state);
    void Reenable(int entityIndex);

private:
    /// A slot's contents for the action; its ConfigIndex is −1 when a table is full.
    ActionData Prepare(ActionConfiguration& action, int entityIndex, EquipmentType equipment, bool isUpgraded);
    /// The first free slot, else the one of the lowest priority that no button triggers, else null.
    ActionData* FindRoom(int entityIndex);
    bool WaitsForExtraShieldHit(const ActionData& slot) const;

    ActionRegistry& _registry;
    ConditionTable& _conditions;
    ActionSlots& _slots;
    ResultRunner& _runner;
};

} // namespace halvorn
