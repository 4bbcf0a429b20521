#pragma once

#include "horde/jobs/HordeFrame.h"

#include <optional>

namespace halvorn {

/// Whom an entity minds in this frame.
struct EntityTarget : TargetCandidate {
    /// There is someone to fight.
    bool HasTarget = false;
    /// A summon has nobody to fight, and the position is that of the player it follows.
    bool FollowsPlayer = false;
    float DistanceSquared = FloatMax;
    /// From a summon to its player.
    float PlayerDistanceSquared = FloatMax;
};

/// The choice of an enemy or summon; nothing while there is no player to go by.
std::optional<EntityTarget> ChooseTarget(const HordeFrame& frame, const EntityInstanceData& entity,
                                         const EntityValueData& stats);

/// The rotation that looks along a direction. It is much cheaper for a level one, which nearly all are.
Quat Facing(Vec3 direction);

/// Whether a point lies within so many degrees of where an entity looks.
bool IsInViewAngle(const EntityInstanceData& viewer, Vec3 targetPosition, float viewAngle);

/// The seconds that a shot needs to meet a target which is `delta` away and keeps its velocity. Negative or not a
/// number when it never does.
float GetDurationToHit(Vec3 delta, Vec3 targetVelocity, float muzzleSpeed);

} // namespace halvorn
