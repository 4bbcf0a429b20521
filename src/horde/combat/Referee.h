#pragma once

#include "horde/combat/RobotRecords.h"

#include <string>

namespace halvorn {

/// Decides how a level ends. Once a frame it looks after the health of players and bosses and takes out those that
/// have none left; the level is lost with the last player and won with the last boss.
class Referee {
public:
    Referee(HordeState& state, RobotRecords& robots) : _state(state), _robots(robots) {}

    /// Call it while no job runs.
    void UpdatePlayerHealth();

    /// Each does nothing once the level has ended.
    void GameOver();
    void Victory();

private:
    /// Both give whether the robot still stands.
    bool UpdatePlayer(PlayerData& player);
    bool UpdateBoss(BossData& boss);
    bool HasUninitializedValues(int slot) const;
    /// Poison, regeneration and the bars; gives whether any health is left.
    bool UpdateVitals(int slot);
    std::string NameOfKiller(int killerId) const;

    HordeState& _state;
    RobotRecords& _robots;
};

} // namespace halvorn
