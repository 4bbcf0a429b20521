#pragma once

#include "horde/EntityManager.h"

namespace halvorn {

class AbstractPlayerController;

/// The characters of the level by entity index, as the action system needs them. Main thread only.
namespace Combatants {

inline EntityManager& Horde() {
    return *EntityManager::Instance();
}

/// False for the aim position and for nobody.
inline bool HasRecord(int index) {
    return index >= 0 && index < std::ssize(Horde().Entities());
}
/// These two need an index that has a record.
inline EntityInstanceData& Record(int index) {
    return Horde().Entities()[static_cast<size_t>(index)];
}
inline const EntityValueData& Stats(int index) {
    return Horde().EntityValues()[static_cast<size_t>(index)];
}

/// 0 to 3 for the players, 4 and up for the bosses, and negative for anything else.
inline int PlayerIndexOf(int index) {
    return index - Horde().MaximumEntities();
}
inline int EntityIndexOf(int playerIndex) {
    return playerIndex + Horde().MaximumEntities();
}
inline bool IsRobot(int index) {
    return PlayerIndexOf(index) >= 0;
}
bool IsBoss(int index);
inline bool IsPlayer(int index) {
    return IsRobot(index) && !IsBoss(index);
}

/// Whether a record holds something that is neither gone nor a corpse.
inline bool IsStanding(const EntityInstanceData& entity) {
    return entity._state != EntityState::Dead && entity._state != EntityState::Disabled;
}

/// The robot of a player or boss. Null for any other index, and when there is none in the scene.
AbstractPlayerController* RobotOf(int index);
/// The same, but also null when it has no health left.
AbstractPlayerController* LivingRobotOf(int index);
/// The entity indexes from the first boss's up to, and without, this one are the bosses'.
int FirstBoss();
int EndOfBosses();

/// Whether this is the only player, who hears their own sounds without a direction.
bool IsLonePlayer(int index);

/// The column and row of a position's bucket, which may lie off the grid.
IVec2 CellOf(Vec3 position);
/// Null off the grid.
const EntityBucket* FindBucket(IVec2 cell);

} // namespace Combatants
} // namespace halvorn
