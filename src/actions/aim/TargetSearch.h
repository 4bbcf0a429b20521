#pragma once

#include "data/enums/ActionEnums.h"
#include "data/enums/EntityEnums.h"
#include "engine/math/Vector.h"

namespace halvorn {

/// How far ahead of a moving target to aim: seconds, or seconds for each unit of distance.
struct AimLead {
    float Amount = 0;
    AutoAimMode Mode = AutoAimMode::AbsoluteTime;
};

/// Who is looking for a target, and what will do.
struct TargetQuery {
    Vec3 Position{0};
    AimLead Lead;
    /// Whether the answer lies on the floor, or at the height of the target's body.
    bool IsTargetingFloor = true;
    /// In the units of the search: the world's, or pixels.
    float MaximumDistanceSquared = FloatMax;
    bool NeedsLineOfSight = false;
    /// How many buckets at each edge of the view the players' side leaves out.
    int Inset = 0;
};

/// Finds the nearest opponent, and where it will be when a shot arrives. A search that finds nobody answers with the
/// searcher's own position. Only for the main thread, while no job runs.
namespace TargetSearch {

/// The players' side finds what is in view; any other finds the players and their summons.
Vec3 ClosestEnemyPosition(Team ownerTeam, const TargetQuery& query);
/// The enemy in view that is drawn nearest to this player.
Vec3 ClosestEnemyPositionScreenSpace(int playerIndex, const TargetQuery& query);
/// The point on the floor at which a character aims its actions.
Vec3 GetAimPosition(int entityIndex, Vec3 position, Team ownerTeam, AimLead lead);

/// As far along the offset, in fifths, as there is floor.
Vec3 GetSafeGroundPosition(Vec3 position, Vec3 aimOffset);
bool IsFloor(Vec3 position);

} // namespace TargetSearch
} // namespace halvorn
