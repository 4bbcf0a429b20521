#pragma once

#include "actions/ActionData.h"

#include <span>
#include <vector>

namespace halvorn {

/// All action slots of a level in one array: a small block for each entity slot, then a large one for each player and
/// each boss.
class ActionSlots {
public:
    /// Makes room for these many entities, and players and bosses. The slots that exist stay as they are.
    void Reserve(int entityCount, int robotCount);

    int Count() const { return static_cast<int>(_slots.size()); }
    bool Has(int actionIndex) const { return actionIndex >= 0 && actionIndex < Count(); }
    ActionData& operator[](int actionIndex) { return _slots[static_cast<size_t>(actionIndex)]; }
    const ActionData& operator[](int actionIndex) const { return _slots[static_cast<size_t>(actionIndex)]; }

    /// The slots of one character; none for an index that has no block.
    std::span<ActionData> BlockOf(int entityIndex);
    std::span<const ActionData> BlockOf(int entityIndex) const;
    /// The entity index of the character whose block holds the slot.
    int ActionToTargetId(int actionIndex) const;

    /// How many of a character's live slots hold the action.
    int StackSize(int configIndex, int entityIndex) const;
    /// The first live slot that the equipment brought, or −1.
    int FindByEquipment(EquipmentType equipment, int entityIndex) const;
    bool IsNoActionRunning(int entityIndex) const;
    /// `RightWeapon` for an index that names no slot.
    EquipmentType EquipmentOf(int actionIndex) const;

private:
    std::vector<ActionData> _slots;
    int _entityCount = 0;
    int _robotCount = 0;
};

} // namespace halvorn
