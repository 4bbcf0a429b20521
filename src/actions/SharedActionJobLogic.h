#pragma once

#include "actions/ActionData.h"

namespace halvorn {

struct ActionConfigurationData;
struct ActionFrame;
struct EntityInstanceData;
struct EntityValueData;

/// The rules that both action jobs follow. The two lengths of time are also what buttons and bosses go by.
namespace SharedActionJobLogic {

/// Seconds, after the owner's duration stats.
float GetActionDuration(const ActionConfigurationData& configuration, const EntityValueData& values);
/// Seconds, after the owner's cooldown stats; those of an upgraded action are fixed.
float GetActionCooldown(const ActionData& action, const ActionConfigurationData& configuration,
                        const EntityValueData& values);

/// Moves the slots of one character on by a frame.
void UpdateEntityActions(const ActionFrame& frame, int entityIndex);

} // namespace SharedActionJobLogic
} // namespace halvorn
