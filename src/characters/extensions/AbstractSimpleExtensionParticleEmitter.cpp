/*
 * Registers an extension's particle kinds with the particle system and creates particles that
 * follow a scene object.
 */
#include "characters/extensions/AbstractSimpleExtensionParticleEmitter.h"

#include "core/loading/LoadingManager.h"
#include "data/particles/ParticleConfiguration.h"
#include "particles/ParticleManager.h"

namespace halvorn {

void AbstractSimpleExtensionParticleEmitter::SetParticles(std::span<ParticleConfiguration* const> particles) {
    // The span does not own its entries, so the list behind it has to outlive this component.
    _particleConfigurations = particles;
    RegisterParticles();
}

void AbstractSimpleExtensionParticleEmitter::RegisterParticles() const {
    if (!LoadingManager::InGameScene())
        return;
    for (ParticleConfiguration* kind : _particleConfigurations)
        if (kind)
            ParticleManager::Instance()->RegisterParticleConfiguration(*kind);
}

void AbstractSimpleExtensionParticleEmitter::Attach(const ParticleConfiguration& kind, const SceneObject& parent,
                                                    Team team, int ownerId) {
    // C++ leaves the order in which arguments are evaluated open. Drawing these four in statements
    // of their own fixes their order, and the lifetime, the one draw left in the call, comes last.
    const Vec2 scale = kind.RandomScaleInRange();
    const float alpha = kind.RandomAlphaInRange();
    const float speed = kind.RandomStartSpeedInRange();
    const float rotation = kind.RandomRotationInRange();
    ParticleManager::Instance()->CreateParticleWithParentTransformEndOfFrame(
        kind.Id(), kind.Type(), team, ownerId, scale, alpha, speed, rotation, kind.RandomLifeTimeInRange(), parent,
        NoParentEntity, /*weaponIndex=*/-1);
}

} // namespace halvorn
