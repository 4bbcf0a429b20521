/*
 * Keeps a bounded list of particles, which others fill through Emit and change through Particles.
 * Update moves and ages them and then removes the expired ones, and Paint draws what is left with
 * the size and tint last set. A new particle has size 0 until someone gives it another.
 */
#include "core/components/ParticleEffect.h"

#include "engine/assets/Fields.h"
#include "engine/base/Clock.h"
#include "engine/graphics/Texture.h"
#include "engine/ui/UIPainter.h"

namespace halvorn {

void ParticleEffect::Settings::Describe(Fields& fields) {
    UIGraphic::Settings::Describe(fields);
    FIELD(Sprite);
    FIELD(MaxParticles).Min(1);
    FIELD(RateOverTime).Positive();
    FIELD(StartLifetime).Positive();
}

ParticleEffect::ParticleEffect(const Settings& settings)
    : UIGraphic(settings, UpdateStage::Normal), _settings(settings) {
    // Emit never goes beyond this number, so adding a particle does not reallocate the list.
    _particles.reserve(settings.MaxParticles);
}

bool ParticleEffect::Emit(Vec2 position, Vec2 velocity) {
    if (!_isEmitting || std::ssize(_particles) >= _settings.MaxParticles)
        return false;
    _particles.push_back({.Position = position, .Velocity = velocity, .RemainingLifetime = _settings.StartLifetime});
    return true;
}

void ParticleEffect::LifetimeReducer(float newLifetime) {
    // Nothing in this class switches the emission on again, so later calls of Emit return false.
    _isEmitting = false;
    for (Particle& particle : _particles)
        particle.RemainingLifetime = newLifetime;
}

void ParticleEffect::Paint(UIPainter& painter, const Rect&) {
    for (const Particle& particle : _particles)
        painter.DrawParticle(_settings.Sprite, {.Origin = particle.Position}, Vec2(particle.Size), particle.Tint);
}

void ParticleEffect::Update() {
    for (Particle& particle : _particles) {
        particle.Position += particle.Velocity * Clock::Delta();
        particle.RemainingLifetime -= Clock::Delta();
    }
    // Removed after the loop, as erasing inside it would upset the iteration.
    std::erase_if(_particles, [](const Particle& particle) { return particle.RemainingLifetime <= 0; });
}

} // namespace halvorn
