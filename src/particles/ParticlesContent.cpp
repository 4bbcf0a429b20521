/*
 * Registers the particle settings with the content types, under the name "ParticleSettings".
 */
#include "particles/ParticlesContent.h"

#include "engine/assets/ContentTypes.h"
#include "particles/ParticleSettings.h"

namespace halvorn {

void RegisterParticlesContent(ContentTypes& types) {
    types.AddAsset<ParticleSettings>("ParticleSettings");
}

} // namespace halvorn
