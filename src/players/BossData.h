#pragma once

#include "players/AbstractPlayerData.h"

#include <memory>

namespace halvorn {

class BossController;

/// The build of one boss of a run-map node. It is always held by shared pointer, because its robot may outlive the map.
class BossData final : public AbstractPlayerData, public std::enable_shared_from_this<BossData> {
public:
    /// Rolls a build for that level of the run.
    BossData(int index, int level, bool isEventBoss);
    /// The first boss of its node, wearing this build.
    BossData(Loadout equipment, ItemSlots items) : AbstractPlayerData(0, std::move(equipment), std::move(items)) {}

    /// The boss's robot in the current scene, or null.
    BossController* CurrentInstance() const;
    void SetCurrentInstance(BossController* robot);
    AbstractPlayerController* Robot() const override;

private:
    StartCharacterType RepairCharacter() const override;

    Handle<BossController> _currentInstance;
};

} // namespace halvorn
