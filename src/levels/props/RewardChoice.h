#pragma once

#include "data/GameSources.h"
#include "engine/base/Event.h"

namespace halvorn {

/// What chests need of the panel on which a player picks a reward.
class RewardChoice : public GameSource<RewardChoice> {
public:
    /// Offers the current map's reward items from `rewardIndex` on to the player in a slot. False when the panel
    /// cannot be shown now.
    virtual bool Show(int rewardIndex, int playerIndex, bool isUpgraded) = 0;

    /// With the item's index among the map's reward items, and whether it is upgraded.
    Event<int, bool> OnItemSelected;

    /// The panel has closed, with or without a pick.
    Event<> OnChoiceEnded;
};

} // namespace halvorn
