#pragma once

#include "particles/ParticleStore.h"

namespace halvorn {

class Emitter;

/// What the shader is told of a living particle: its image, or this frame of its sheet, and its alpha.
Vec4 InstanceValueOf(const ParticleRegistry& registry, const ParticleKind& kind, const ParticleData& particle);

/// Copies what the jobs made of each particle into the arrays that are drawn, and plays the emissions of those that
/// are due or died in this frame.
void UpdateParticleVisuals(const ParticleSettings& settings, ParticleStore& store, Emitter& emitter);

/// The same for the living particles of the overlay alone, which plays nothing.
void UpdateOverlayVisuals(ParticleStore& store);

} // namespace halvorn
