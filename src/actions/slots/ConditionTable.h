#pragma once

#include "actions/ActionData.h"

#include <optional>
#include <span>
#include <vector>

namespace halvorn {

class ActionConditionConfiguration;
class ActionConfiguration;

/// The conditions of all slots, in the form that the jobs read. Slots share an entry wherever they can: by asset, or
/// by button for `Input`. Nothing is ever taken out, so an index stays good.
class ConditionTable {
public:
    /// What a condition may depend on, of whoever is given the action.
    struct Holder {
        /// −1 for an entity.
        int PlayerIndex = -1;
        EquipmentType Equipment = EquipmentType::LeftWeapon;
        bool IsUpgraded = false;
        bool HasDrone = false;
    };

    /// It never shrinks.
    void Reserve(size_t capacity);

    /// Gives the slot the twelve conditions of the action. False when the table is full.
    bool Resolve(const ActionConfiguration& action, const Holder& holder, ActionData& slot);
    /// NoCondition for null, and nothing when the table is full.
    std::optional<int> GetConditionIndex(const ActionConditionConfiguration* condition,
                                         const ActionConfiguration& action, const Holder& holder);

    std::span<const ActionConditionData> Entries() const { return _entries; }

private:
    std::optional<int> ShareButton(const ActionConditionConfiguration& condition, int button);
    std::optional<int> ShareAsset(const ActionConditionConfiguration& condition);
    std::optional<int> Append(const ActionConditionConfiguration& condition, float value);

    size_t _capacity = 0;
    std::vector<ActionConditionData> _entries;
    /// The asset of each entry.
    std::vector<const ActionConditionConfiguration*> _assets;
};

} // namespace halvorn
