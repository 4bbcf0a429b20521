#pragma once

namespace halvorn {

class AbstractPlayerController;

/// Robots are numbered as their entity slots lie: the four players by save slot, then the bosses.
inline constexpr int FirstBossNumber = 4;

/// Null when there is none of this number in the level.
AbstractPlayerController* FindRobotByNumber(int number);

} // namespace halvorn
