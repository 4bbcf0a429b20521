#pragma once

#include "horde/jobs/HordeFrame.h"

/// How a living entity walks, turns and is pushed. These run inside the update job.
namespace halvorn::EntityMovement {

/// Steers the velocity towards a point, around walls and neighbours. The entity takes `targetState` when it finds a
/// way, and waits when it has found none for a few frames.
void Move(const HordeFrame& frame, EntityInstanceData& entity, IVec2 cell, Vec3 targetPosition, float speed,
          EntityState targetState);

/// Lets a push die down and moves the entity by it. A slowed entity holds its ground.
void ApplyExternalForces(const HordeFrame& frame, EntityInstanceData& entity, const EntityValueData& stats);

/// Turns the body towards a rotation, the faster the further it has to go.
void Turn(const HordeFrame& frame, EntityInstanceData& entity, Quat wanted, float rotationSpeed);

} // namespace halvorn::EntityMovement
