#pragma once

#include "control/RobotComponent.h"
#include "data/enums/EntityEnums.h"

#include <span>

namespace halvorn {

class ObjectTemplate;
class ParticleConfiguration;

/// The behaviour of a rigid extension that emits particles. It stands on the extension's visual object, whose parent is
/// the holder. Both lists belong to the extension's asset.
class AbstractSimpleExtensionParticleEmitter : public RobotComponent {
public:
    /// Entries may be null.
    std::span<ParticleConfiguration* const> Particles() const { return _particleConfigurations; }
    /// Also registers them.
    void SetParticles(std::span<ParticleConfiguration* const> particles);
    /// Makes the kinds known to the level's particle system. It does nothing in the menu.
    void RegisterParticles() const;

    /// The effects that stand in for the particles in the menu.
    std::span<ObjectTemplate* const> ParticleSystemMainMenu() const { return _particleSystemMainMenu; }
    void SetParticleSystemMainMenu(std::span<ObjectTemplate* const> effects) { _particleSystemMainMenu = effects; }

protected:
    using RobotComponent::RobotComponent;

    virtual void SpawnParticlesMainMenuScene() {}
    /// Creates a particle that follows `parent`, with everything else drawn from its kind's ranges.
    static void Attach(const ParticleConfiguration& kind, const SceneObject& parent, Team team, int ownerId);

private:
    std::span<ParticleConfiguration* const> _particleConfigurations;
    std::span<ObjectTemplate* const> _particleSystemMainMenu;
};

} // namespace halvorn
