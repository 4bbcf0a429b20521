#pragma once

#include "particles/jobs/ParticleFrame.h"

/// The two halves of a particle's step, between which its collisions are settled. Each changes only that particle.
namespace halvorn::ParticleMotion {

/// How far a beam reaches when nothing is in its way.
inline constexpr float BeamLength = 30;

/// Steers, fades and scales the particle, and gives the point that it would reach in this frame.
Vec3 BeginStep(const ParticleFrame& frame, ParticleData& particle);

/// Moves the particle to `target`, builds its matrix, and counts down its emission and its sheet.
void FinishStep(const ParticleFrame& frame, ParticleData& particle, Vec3 target);

} // namespace halvorn::ParticleMotion
