/*
 * Runs a flight of particles as one routine: it emits them one at a time, steers those in the air
 * on each frame and collects those that have passed the target. Animate does this for both public
 * routines, which differ only in how they supply the start point. The particles themselves belong
 * to the ParticleEffect, which moves, ages and removes them in its own Update. Here only their
 * velocity, look and remaining lifetime are set.
 */
#include "core/components/DirectedParticleEmitter.h"

#include "engine/assets/Fields.h"
#include "engine/base/Clock.h"
#include "engine/math/Random.h"
#include "engine/scene/SceneObject.h"

namespace halvorn {
namespace {

/// A particle that has scattered away from the target still counts as this far along, or nothing would pull it back.
constexpr float MinimumProgress = 0.05f;

} // namespace

void DirectedParticleEmitter::Settings::Describe(Fields& fields) {
    FIELD(AttractionToTarget).Min(0);
    FIELD(InitialVelocitySpeed).Min(0);
    FIELD(ParticleEmissionDelay).Min(0);
    FIELD(ParticleSpeed).Min(0);
    FIELD(StartColor);
    FIELD(GoalColor);
    FIELD(GoalSize).Min(0);
    FIELD(ColorAnimationnCurve);
    FIELD(SizeAnimationCurve);
}

Routine DirectedParticleEmitter::AnimateEmissionFromPosition(int amount, Vec2 startPoint, Handle<UIRect> endTarget,
                                                             float size) {
    return Animate(
        amount, [startPoint] { return startPoint; }, endTarget, size);
}

Routine DirectedParticleEmitter::AnimateEmissionFromTransform(int amount, Handle<UIRect> start,
                                                              Handle<UIRect> endTarget, float size) {
    // Once the start widget is gone, the rest of the particles leave from its last known position.
    auto follow = [start, last = Vec2{}]() mutable { return last = start ? start->WorldPosition() : last; };
    return Animate(amount, follow, endTarget, size);
}

void DirectedParticleEmitter::Wake() {
    _particleSystem = Owner().GetComponent<ParticleEffect>();
}

Routine DirectedParticleEmitter::Animate(int amount, std::function<Vec2()> startPoint, Handle<UIRect> endTarget,
                                         float size) {
    int emitted = 0;
    float emissionTimer = 0;
    // Tested again after every wait, since either object may be destroyed while the routine is
    // suspended.
    while (_particleSystem && endTarget) {
        const Vec2 start = _particleSystem->GetRect().ToLocal(startPoint());
        const Vec2 goal = _particleSystem->GetRect().ToLocal(endTarget->WorldPosition());
        _startToGoalDistance = Distance(start, goal);

        if (emitted < amount && emissionTimer <= 0) {
            EmitAt(start);
            // Only the frame waits below run this timer down. At a rate of 10 it asks for 0.1
            // seconds of them, on top of the pause that follows: a delay of 0.2 shared by 4
            // particles adds 0.05 each.
            emissionTimer = 1 / _particleSystem->RateOverTime();
            co_await Delay(_settings.ParticleEmissionDelay / static_cast<float>(amount));
            // Counts attempts, including those a full effect refused, so the emission comes to an
            // end either way.
            if (++emitted == amount)
                OnEmissionFinishedEvent.Raise();
            continue;
        }
        if (emitted >= amount && _particleSystem->Particles().empty())
            co_return;

        for (ParticleEffect::Particle& particle : _particleSystem->Particles())
            Steer(particle, goal, size);
        CollectArrivals(goal, *endTarget);
        co_await Until(FramePoint::LastPostLateUpdate);
        emissionTimer -= Clock::Delta();
    }
}

void DirectedParticleEmitter::EmitAt(Vec2 point) {
    const float scatter = _settings.InitialVelocitySpeed;
    if (_particleSystem->Emit(point, {Random::Range(-scatter, scatter), Random::Range(-scatter, scatter)}))
        ++_particleAmount;
}

void DirectedParticleEmitter::Steer(ParticleEffect::Particle& particle, Vec2 goal, float size) const {
    // With 250 of 1000 units left, the progress is 0.75. The test avoids a division by zero when
    // start and target coincide.
    const float remaining = _startToGoalDistance > 0 ? Distance(particle.Position, goal) / _startToGoalDistance : 0;
    const float progress = std::max(1 - remaining, MinimumProgress);
    const Vec2 wanted = Normalized(goal - particle.Position) * static_cast<float>(_settings.ParticleSpeed);
    // Particles turn more sharply the nearer they are: at an attraction of 50 and a frame of 0.02
    // seconds, a progress of 0.5 closes half the gap to the wanted velocity.
    particle.Velocity = Lerp(particle.Velocity, wanted, progress * Clock::Delta() * _settings.AttractionToTarget);
    particle.Tint = Lerp(_settings.StartColor, _settings.GoalColor, _settings.ColorAnimationnCurve.Evaluate(progress));
    particle.Size = Lerp(size, _settings.GoalSize, _settings.SizeAnimationCurve.Evaluate(progress));
}

void DirectedParticleEmitter::CollectArrivals(Vec2 goal, const UIRect& endTarget) {
    for (ParticleEffect::Particle& particle : _particleSystem->Particles()) {
        // A particle whose life is over is passed by, so that an arrival is not counted twice
        // before the effect removes it.
        if (particle.RemainingLifetime <= 0 || particle.Position.y <= goal.y)
            continue;
        particle.RemainingLifetime = -1;
        particle.Velocity = Vec2(0);
        endTarget.Owner().SetLocalScale(Vec3(1));
        if (--_particleAmount == 0)
            OnNoHonorStarsLeft.Raise();
    }
}

} // namespace halvorn
