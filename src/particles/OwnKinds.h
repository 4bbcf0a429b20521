#pragma once

namespace halvorn {

class ParticleRegistry;
class ParticleSettings;

/// The kinds and emissions that the particle system itself uses in a level, through the stages of a scene load.
namespace OwnKinds {

void Initialize(const ParticleSettings& settings);
/// Also gives the item icons the pictures of the map's reward items, and registers the map's own emissions.
void Register(const ParticleSettings& settings, ParticleRegistry& registry);
void Release(const ParticleSettings& settings);

} // namespace OwnKinds
} // namespace halvorn
