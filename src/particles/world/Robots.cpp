/*
 * Splits robot numbers between the two lookups of PlayerManager: 3 is asked for as player 3, and 5
 * as boss 1.
 */
#include "particles/world/Robots.h"

#include "players/BossController.h"
#include "players/PlayerController.h"
#include "players/PlayerManager.h"

namespace halvorn {

AbstractPlayerController* FindRobotByNumber(int number) {
    const PlayerManager& players = *PlayerManager::Instance();
    if (number >= FirstBossNumber)
        return players.FindBossRobot(number - FirstBossNumber);
    return players.FindPlayerRobot(number);
}

} // namespace halvorn
