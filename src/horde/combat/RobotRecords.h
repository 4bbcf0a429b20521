#pragma once

#include "horde/jobs/HordeFrame.h"

namespace halvorn {

class AbstractPlayerController;
class AbstractPlayerData;
class BossData;
class PlayerData;

/// Robots are numbered 0 to 3 for the players, each by its own index, and from 4 on for the bosses.
constexpr int RobotIndexOfTarget(int targetId) {
    return -1 - targetId;
}

/// The robot with that number in this scene, dead or alive; null when there is none.
AbstractPlayerController* FindRobot(int robotIndex);

/// Keeps the records of players and bosses in step with their robots, so that shots, actions and enemies can treat
/// them like any other fighter.
class RobotRecords {
public:
    explicit RobotRecords(HordeState& state);

    /// Each builds the stat block and a fresh record.
    void AddPlayer(const PlayerData& player);
    void AddBoss(const BossData& boss);
    /// Gives every boss its full health and shield.
    void RestoreBosses();

    /// Copies what the living robots did in this frame into their records.
    void Refresh(float time, float deltaTime);
    /// The robots that were alive at the latest refresh.
    std::span<const TargetCandidate> Players() const { return _players; }
    std::span<const TargetCandidate> Bosses() const { return _bosses; }

private:
    void Add(int slot, const AbstractPlayerData& build, Team team, StartCharacterType character);

    EntityStore& _slots;
    std::vector<TargetCandidate> _players;
    std::vector<TargetCandidate> _bosses;
};

} // namespace halvorn
