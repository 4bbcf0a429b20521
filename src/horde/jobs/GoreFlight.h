#pragma once

#include "horde/jobs/HordeFrame.h"

/// How gore chunks fly, bounce and come to rest. Each frame works a chunk's place out from the start of its arc, so
/// nothing adds up over time.
namespace halvorn::GoreFlight {

/// The arc of a chunk that leaves a point now. A direction without a horizontal part counts as level.
GoreArc Launch(Vec3 position, Vec3 direction, float speed, float time);

/// Moves a chunk on by one frame, inside the update job, and reports its bounces.
void Update(const HordeFrame& frame, EntityInstanceData& chunk);

} // namespace halvorn::GoreFlight
