#pragma once

#include "engine/scene/Component.h"

#include <span>

namespace halvorn {

class AbstractPlayerController;
class ObjectTemplate;
class ParticleConfiguration;

/// The behaviour of a rigid extension. It stands on the extension's visual object, whose parent is the holder.
class ExtensionBehaviour : public Component {
protected:
    using Component::Component;

    /// The robot that it was built on. It stays known after the extension has left the rig.
    AbstractPlayerController& Robot() const;
    /// False once the robot has been destroyed.
    bool HasRobot() const;
    SceneObject& Holder() const;
    /// Whether its sounds are played in 2D, because its robot is the only player's.
    bool IsHeardDirectly() const;

    void Wake() override;

private:
    Handle<AbstractPlayerController> _playerController;
};

/// The behaviour of a rigid extension that emits particles. Both lists belong to the extension's asset.
class AbstractSimpleExtensionParticleEmitter : public ExtensionBehaviour {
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
    using ExtensionBehaviour::ExtensionBehaviour;

    virtual void SpawnParticlesMainMenuScene() {}

private:
    std::span<ParticleConfiguration* const> _particleConfigurations;
    std::span<ObjectTemplate* const> _particleSystemMainMenu;
};

} // namespace halvorn
