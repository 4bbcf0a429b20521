#pragma once

#include "data/enums/CharacterEnums.h"
#include "engine/base/Singleton.h"

namespace halvorn {

class ActionConfiguration;

/// Whoever shows the players' actions on screen. A scene has one or none. It is never told of a boss's actions.
class ActionOverlay : public Singleton<ActionOverlay> {
public:
    virtual void AddPassivePlayerAction(ActionConfiguration& action, int actionIndex, int entityIndex) = 0;
    /// The slot may be one that has no icon.
    virtual void RemovePassivePlayerAction(int actionIndex, int entityIndex) = 0;
    /// Only for the second to fourth player: the first one's buttons find their slots themselves.
    virtual void InitializeActiveActionUIElements(ActionConfiguration& action, int actionIndex, int entityIndex,
                                                  EquipmentType equipmentType) = 0;

protected:
    ~ActionOverlay() = default;
};

} // namespace halvorn
