/*
 * Builds the flat condition list and gives slots indexes into it. `Resolve` walks the four
 * condition lists of an action, and `GetConditionIndex` decides for each condition whether an
 * entry can be shared or must be appended. `_entries` and `_assets` grow together in `Append`, so
 * one index fits both.
 */
#include "actions/slots/ConditionTable.h"

#include "data/actions/ActionConfiguration.h"
#include "engine/base/Log.h"

#include <algorithm>

namespace halvorn {

void ConditionTable::Reserve(size_t capacity) {
    _capacity = std::max(_capacity, capacity);
    _entries.reserve(_capacity);
    _assets.reserve(_capacity);
}

// A full table stops the walk at once, but indexes already written to the slot and entries already
// appended stay.
bool ConditionTable::Resolve(const ActionConfiguration& action, const Holder& holder, ActionData& slot) {
    const auto resolve = [&](const ActionConditions& conditions, ConditionIndexes& indexes) {
        for (size_t i = 0; i < conditions.size(); ++i) {
            const std::optional<int> index = GetConditionIndex(conditions[i], action, holder);
            if (!index)
                return false;
            indexes[i] = *index;
        }
        return true;
    };
    return resolve(action.ChargeConditions(), slot.ChargeConditions) &&
           resolve(action.TriggerConditions(), slot.TriggerConditions) &&
           resolve(action.TickConditions(), slot.TickConditions) &&
           resolve(action.UntriggerConditions(), slot.UntriggerConditions);
}

std::optional<int> ConditionTable::GetConditionIndex(const ActionConditionConfiguration* condition,
                                                     const ActionConfiguration& action, const Holder& holder) {
    if (!condition)
        return NoCondition;
    switch (condition->Type()) {
    // These two values depend on the holder or the action, not on the asset alone, so each call
    // appends an entry of its own.
    case ActionConditionType::Has_Drone: return Append(*condition, holder.HasDrone ? 1.0f : -1.0f);
    case ActionConditionType::Summon_LifeTime: return Append(*condition, action.MaxSummonLifeTime());
    case ActionConditionType::Input:
        // Gives each player a separate range of buttons: if `ActionButtonCount` were 6, equipment
        // 2 of player 1 would be button 8.
        return ShareButton(*condition, static_cast<int>(holder.Equipment) + holder.PlayerIndex * ActionButtonCount);
    default:
        // An upgraded holder falls back to the plain condition when the asset has no upgraded one.
        const ActionConditionConfiguration* upgraded = holder.IsUpgraded ? condition->UpgradedCondition() : nullptr;
        return ShareAsset(upgraded ? *upgraded : *condition);
    }
}

std::optional<int> ConditionTable::ShareButton(const ActionConditionConfiguration& condition, int button) {
    const auto value = static_cast<float>(button);
    const auto found = std::ranges::find_if(_entries, [value](const ActionConditionData& entry) {
        return entry.Type == ActionConditionType::Input && entry.Value == value;
    });
    return found != _entries.end() ? static_cast<int>(found - _entries.begin()) : Append(condition, value);
}

std::optional<int> ConditionTable::ShareAsset(const ActionConditionConfiguration& condition) {
    // Compares addresses, so two assets with equal contents still get two entries.
    const auto found = std::ranges::find(_assets, &condition);
    return found != _assets.end() ? static_cast<int>(found - _assets.begin()) : Append(condition, condition.Value());
}

std::optional<int> ConditionTable::Append(const ActionConditionConfiguration& condition, float value) {
    // Refusing here keeps the vectors within their reserved room, so appending never moves the
    // entries.
    if (_entries.size() >= _capacity) {
        Log::Error("Action condition table is full: {}", condition.AssetName());
        return std::nullopt;
    }
    _entries.push_back({condition.Type(), value});
    _assets.push_back(&condition);
    return static_cast<int>(_entries.size()) - 1;
}

} // namespace halvorn
