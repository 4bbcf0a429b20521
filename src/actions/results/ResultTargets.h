#pragma once

#include "actions/results/ResultUse.h"

#include <functional>

namespace halvorn {

/// Decides whom a result reaches. Allies and enemies are as the players see them, unless the creator is a boss; only
/// the targets in a range go by the owner's own team.
namespace ResultTargets {

/// Is given a target's entity index and size. Keep its captures to two pointers, or it allocates.
using Visitor = std::function<void(int target, float originScale)>;

void ForEach(const ResultUse& use, const Visitor& visit);

/// Whether a target lies in the sector, around the owner's facing, that the type names.
bool IsCorrectAngle(ActionResultTargetType type, const EntityInstanceData& target, const EntityInstanceData& owner);

} // namespace ResultTargets
} // namespace halvorn
