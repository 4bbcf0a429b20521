/*
 * Gives a held particle back to its pool, at once or by fading.
 */
#include "players/HeldParticle.h"

#include "data/particles/ParticleConfiguration.h"
#include "particles/ParticleManager.h"

namespace halvorn {

void HeldParticle::Delete() {
    // The index is cleared first, so a second call does nothing. The manager may already be gone
    // at shutdown.
    if (const int index = std::exchange(_index, -1); index >= 0 && ParticleManager::Instance())
        ParticleManager::Instance()->DeleteParticleEndOfFrame(_kind->RenderType(), index);
}

void HeldParticle::FadeOut() {
    if (const int index = std::exchange(_index, -1); index >= 0 && ParticleManager::Instance())
        ParticleManager::Instance()->FadeOutParticle(_kind->RenderType(), index, 0);
}

} // namespace halvorn
