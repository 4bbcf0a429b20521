#pragma once

#include "particles/jobs/ParticleFrame.h"

#include <optional>

/// The particles that steer themselves: missiles, and the ground points of orbital beams.
namespace halvorn::Guidance {

/// Turns and speeds up the missile, and gives its next position.
Vec3 GetMissileTargetPosition(const ParticleFrame& frame, ParticleData& particle, float travelTime);

/// The same for an orbital beam, which stays at the height it started at.
Vec3 GetOrbitalBeamPosition(const ParticleFrame& frame, ParticleData& particle, float travelTime);

/// In an orbital beam's first frame: gives it a heading and, when an entity called it, a start beside its victim.
void InitOrbitalBeam(const ParticleFrame& frame, ParticleData& particle);

/// The nearest point to aim at for this particle, were it at `position`; nothing when none is in range.
std::optional<Vec3> FindMissileTarget(const ParticleFrame& frame, const ParticleData& particle, Vec3 position);

} // namespace halvorn::Guidance
