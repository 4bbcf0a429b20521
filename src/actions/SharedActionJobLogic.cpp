/*
 * Moves a character's action slots through charging, triggering, ticking and untriggering, and
 * works out how long actions last and cool down. UpdateEntityActions goes through the block in
 * order, ranks stackable copies and runs one SlotStep for each slot in use. A step without results
 * is marked in the slot at once. A step with results is only added to the frame's findings, which
 * leaves the slot's state as it was.
 */
#include "actions/SharedActionJobLogic.h"

#include "actions/jobs/ConditionCheck.h"
#include "actions/slots/ActionSlots.h"
#include "data/actions/ActionConfiguration.h"
#include "data/stats/EntityValueData.h"
#include "horde/EntityInstanceData.h"

#include <algorithm>

namespace halvorn::SharedActionJobLogic {
namespace {

/// One frame of one live slot. A step that has results is only listed, and the main thread completes it.
class SlotStep {
public:
    SlotStep(const ActionFrame& frame, int entityIndex, ActionData& slot)
        : _frame(frame), _owner(frame.Entities[static_cast<size_t>(entityIndex)]),
          _stats(frame.EntityValues[static_cast<size_t>(entityIndex)]), _slot(slot), _check(frame, entityIndex, slot) {}

    // Charging comes first and in any state. The state is read again after Trigger, so a slot that
    // has become Running can tick and untrigger in the same frame.
    void Run() {
        Charge();
        if (_slot.State == ActionState::WaitingForTrigger)
            Trigger();
        if (_slot.State == ActionState::Running) {
            Tick();
            Untrigger();
        }
    }

private:
    void Charge() {
        const ActionConfigurationData& action = _frame.ActionConfigurations[static_cast<size_t>(_slot.ConfigIndex)];
        const int cap = ToInt(static_cast<float>(action.MaxCharges) * _stats.ActionMaxCharges);
        if (cap < 1 || !_check.AreMet(_slot.ChargeConditions))
            return;
        // The cap wins: 2 charges, an amount of 2 and a cap of 3 give 3. If the cap has dropped
        // below the present charges, this lowers them.
        _slot.Charges = std::min(_slot.Charges + action.ChargeAmount, cap);
        _slot.LastChargeTime = _frame.Time;
        _slot.LastChargeFrame = _frame.FrameCount;
    }

    void Trigger() {
        if (!_check.AreMet(_slot.TriggerConditions))
            return;
        if (_slot.HasTriggerActionResult())
            return List(_frame.Findings->Triggered);
        _slot.MarkTriggered(_frame.Time, _frame.FrameCount);
        if (_slot.IsActive)
            List(_frame.Findings->UsedWithoutResults);
    }

    void Tick() {
        if (!_check.AreMet(_slot.TickConditions))
            return;
        if (_slot.HasTickActionResult())
            return List(_frame.Findings->Ticked);
        _slot.MarkTicked(_frame.Time, _frame.FrameCount);
    }

    // A running action ends when its owner is dead or disabled, whatever its conditions say. Tick
    // does not hold this step back, so one frame can list a slot both as ticked and as
    // untriggered.
    void Untrigger() {
        const bool isOwnerGone = _owner._state == EntityState::Dead || _owner._state == EntityState::Disabled;
        if (!_check.AreMet(_slot.UntriggerConditions, true) && !isOwnerGone)
            return;
        if (_slot.HasUntriggerActionResult())
            return List(_frame.Findings->Untriggered);
        const float chance = _stats.ActionNoCooldownChance;
        // Asking for a positive chance first keeps a random value of 0 from passing at chance 0,
        // and spares the draw.
        _slot.MarkUntriggered(_frame.Time, _frame.FrameCount, chance > 0 && _frame.NextRandom() <= chance);
    }

    void List(AppendList<ListedAction>& list) const { list.Add({_slot.Id, _slot.Generation}); }

    const ActionFrame& _frame;
    const EntityInstanceData& _owner;
    const EntityValueData& _stats;
    ActionData& _slot;
    ConditionCheck _check;
};

/// Ranks a stackable slot among the live copies of its action that come before it.
void UpdateStackable(const ActionFrame& frame, std::span<const ActionData> before, ActionData& slot) {
    if (!frame.ActionConfigurations[static_cast<size_t>(slot.ConfigIndex)].IsStackable())
        return;
    // In a block of A, B, A and A, the copies of A rank 1, 2 and 3. Only earlier slots count, so a
    // rank drops once a copy before it is empty.
    slot.Stacks = 1 + static_cast<int>(std::ranges::count_if(before, [&slot](const ActionData& other) {
                      return other.ConfigIndex == slot.ConfigIndex && !other.IsEmpty();
                  }));
}

} // namespace

// The stats that apply are added up and then multiply the base once, so they do not compound.
// Unless undefined, an origin other than Item counts as an ability, and a type other than Debuff
// as a buff.
float GetActionDuration(const ActionConfigurationData& configuration, const EntityValueData& values) {
    ModBaseValue sum;
    if (configuration.IsSummon)
        sum += values.SummonsDuration;
    if (configuration.Origin != ActionOriginType::Undefined)
        sum +=
            configuration.Origin == ActionOriginType::Item ? values.ActionItemDuration : values.ActionAbilityDuration;
    if (configuration.Type != ActionType::Undefined)
        sum += configuration.Type == ActionType::Debuff ? values.ActionDebuffDuration : values.ActionBuffDuration;
    return configuration.Duration * sum;
}

float GetActionCooldown(const ActionData& action, const ActionConfigurationData& configuration,
                        const EntityValueData& values) {
    if (action.IsUpgraded)
        return configuration.CooldownUpgraded;
    switch (configuration.Origin) {
    case ActionOriginType::Item: return configuration.Cooldown * values.ActionItemCooldown;
    case ActionOriginType::Ability: return configuration.Cooldown * values.ActionAbilityCooldown;
    case ActionOriginType::Undefined: break;
    }
    return configuration.Cooldown;
}

void UpdateEntityActions(const ActionFrame& frame, int entityIndex) {
    const std::span<ActionData> block = frame.Slots->BlockOf(entityIndex);
    for (size_t i = 0; i < block.size(); ++i) {
        if (block[i].IsEmpty())
            continue;
        UpdateStackable(frame, block.first(i), block[i]);
        SlotStep(frame, entityIndex, block[i]).Run();
    }
}

} // namespace halvorn::SharedActionJobLogic
