#pragma once

#include "horde/HordeState.h"
#include "horde/Vitals.h"

namespace halvorn {

/// How the bars of this scene show what was recently lost.
LooseHealthFeedback CurrentLooseHealthFeedback();

/// Deals one tick of a fighter's poison, if one is due.
void UpdatePoison(HordeState& state, int entityIndex, bool isPlayer);

/// Credits a kill to the party's experience and, when a player made it, to that player's score.
void GiveExperience(const EntityStore& slots, const EntityInstanceData& victim, int experience);

} // namespace halvorn
