#pragma once

#include "engine/scene/Component.h"

#include <vector>

namespace halvorn {

/// Holds a fight still while a panel is open: the simulation and its clock, the crowds' animation, the players' inputs
/// and the bosses' minds. Only what it stopped is started again.
class FightPause {
public:
    FightPause() = default;
    FightPause(const FightPause&) = delete;
    /// The crowds' flag would otherwise outlive the scene.
    ~FightPause();

    void Begin();
    void End();

private:
    void StopBosses();
    void StartBosses();

    std::vector<Handle<Component>> _stoppedBossParts;
    bool _isHolding = false;
};

} // namespace halvorn
