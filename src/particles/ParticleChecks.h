#pragma once

namespace halvorn {

class AssetProblems;
class ParticleSettings;

/// The content check of every kind and impact emission in the catalogue: that it can be baked, attached and found.
void CheckParticleContent(const ParticleSettings& settings, AssetProblems& problems);

} // namespace halvorn
