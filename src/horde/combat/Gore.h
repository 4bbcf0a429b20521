#pragma once

#include "horde/HordeState.h"

/// The mess of a fight: chunks thrown from the fallen, and the blood that they leave where they land. A chunk is an
/// entity of the map's gore kind, dead from its first frame. These run on the main thread while no job does.
namespace halvorn::Gore {

/// May throw a chunk from each hit sphere of a victim, against the normal of the shot that killed it.
void CreateGoreDeathFeedback(HordeState& state, const EntityInstanceData& victim, Vec3 hitNormal, int weaponIndex);

/// Does nothing when gore is switched off, or where there is no room for it.
void AddGore(HordeState& state, Vec3 spawnPosition, Vec3 direction, float speed, float size);

/// Blood stays only on the floor.
void AddBlood(BucketGrid& grid, Vec3 worldPos, float bloodAmount);

/// Turns a frame's bounces into blood, splashes and sounds.
void CreateImpactFeedback(HordeState& state, std::span<const GoreHitData> hits);

} // namespace halvorn::Gore
