/*
 * Maps entity indexes to robots and positions to grid buckets. Horde entities, players and bosses
 * follow one another in one row of indexes, so plain arithmetic tells them apart. The lookups of
 * robots and buckets answer null when there is nothing at the index or cell.
 */
#include "actions/Combatants.h"

#include "players/BossController.h"
#include "players/PlayerController.h"
#include "players/PlayerManager.h"

namespace halvorn::Combatants {

bool IsBoss(int index) {
    return index >= FirstBoss();
}

AbstractPlayerController* RobotOf(int index) {
    if (!IsRobot(index) || !HasRecord(index))
        return nullptr;
    // A boss is looked up by its place among the bosses: with 100 horde entities the first boss is
    // 104, so 105 asks for boss 1.
    if (IsBoss(index))
        return PlayerManager::Instance()->FindBossRobot(index - FirstBoss());
    return PlayerManager::Instance()->FindPlayerRobot(PlayerIndexOf(index));
}

AbstractPlayerController* LivingRobotOf(int index) {
    AbstractPlayerController* robot = RobotOf(index);
    // RobotOf gives null for an index without a record, so Record is read only after that test.
    return robot && Record(index)._normalizedHealth > 0 ? robot : nullptr;
}

int FirstBoss() {
    return EntityIndexOf(Constants::MaximumPlayerCount);
}

int EndOfBosses() {
    return static_cast<int>(Horde().Entities().size());
}

bool IsLonePlayer(int index) {
    const auto& players = PlayerManager::Instance()->ActivePlayers();
    return players.size() == 1 && EntityIndexOf(players[0]->Index()) == index;
}

IVec2 CellOf(Vec3 position) {
    return {ToInt(position.x / Horde().MapScale()), ToInt(position.z / Horde().MapScale())};
}

const EntityBucket* FindBucket(IVec2 cell) {
    EntityManager& horde = Horde();
    if (cell.x < 0 || cell.y < 0 || cell.x >= horde.Width() || cell.y >= horde.Height())
        return nullptr;
    return &horde.Buckets()[static_cast<size_t>(cell.x + horde.Width() * cell.y)];
}

} // namespace halvorn::Combatants
