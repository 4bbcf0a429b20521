/*
 * Keeps the action slots of all characters in one vector: first a block for each entity, then a
 * block of another size for each robot. A slot's Id is its position, so owner and block follow
 * from arithmetic alone. Reserve has to run first, as it sets the counts that this arithmetic
 * uses.
 */
#include "actions/slots/ActionSlots.h"

#include <algorithm>

namespace halvorn {

void ActionSlots::Reserve(int entityCount, int robotCount) {
    _entityCount = entityCount;
    // The robot count never shrinks, and existing slots are kept.
    _robotCount = std::max(_robotCount, robotCount);
    const int count = _entityCount * ActionsPerEntity + _robotCount * ActionsPerPlayer;
    _slots.reserve(static_cast<size_t>(count));
    while (Count() < count)
        _slots.push_back({.Id = Count()});
}

std::span<ActionData> ActionSlots::BlockOf(int entityIndex) {
    // An unknown character gets an empty block, so loops and counts over it find nothing.
    if (entityIndex < 0 || entityIndex >= _entityCount + _robotCount)
        return {};
    if (entityIndex < _entityCount)
        return {&(*this)[entityIndex * ActionsPerEntity], ActionsPerEntity};
    // If blocks had 4 and 20 slots, with 100 entities, character 102 would start at 400 + 2 * 20 =
    // 440.
    const int first = _entityCount * ActionsPerEntity + (entityIndex - _entityCount) * ActionsPerPlayer;
    return {&(*this)[first], ActionsPerPlayer};
}

std::span<const ActionData> ActionSlots::BlockOf(int entityIndex) const {
    return const_cast<ActionSlots&>(*this).BlockOf(entityIndex);
}

int ActionSlots::ActionToTargetId(int actionIndex) const {
    const int firstRobotSlot = _entityCount * ActionsPerEntity;
    if (actionIndex < firstRobotSlot)
        return actionIndex / ActionsPerEntity;
    // The reverse of BlockOf: in that example, slot 445 gives 100 + 45 / 20 = 102.
    return _entityCount + (actionIndex - firstRobotSlot) / ActionsPerPlayer;
}

int ActionSlots::StackSize(int configIndex, int entityIndex) const {
    return static_cast<int>(std::ranges::count_if(BlockOf(entityIndex), [configIndex](const ActionData& slot) {
        return slot.ConfigIndex == configIndex && !slot.IsEmpty();
    }));
}

int ActionSlots::FindByEquipment(EquipmentType equipment, int entityIndex) const {
    for (const ActionData& slot : BlockOf(entityIndex))
        if (!slot.IsEmpty() && slot.EquipmentType == equipment)
            return slot.Id;
    return -1;
}

bool ActionSlots::IsNoActionRunning(int entityIndex) const {
    return std::ranges::none_of(BlockOf(entityIndex),
                                [](const ActionData& slot) { return slot.State == ActionState::Running; });
}

EquipmentType ActionSlots::EquipmentOf(int actionIndex) const {
    return Has(actionIndex) ? (*this)[actionIndex].EquipmentType : EquipmentType::RightWeapon;
}

} // namespace halvorn
