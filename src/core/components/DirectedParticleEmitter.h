#pragma once

#include "core/components/ParticleEffect.h"
#include "engine/base/Event.h"
#include "engine/math/Curve.h"
#include "engine/routines/Routine.h"

#include <functional>

namespace halvorn {

/// Sends particles of the ParticleEffect on its object from a point up to a widget, as coins fly to their counter. A
/// particle has arrived once it is higher than the target.
class DirectedParticleEmitter : public Component {
public:
    struct Settings {
        /// How sharply particles turn towards the target.
        float AttractionToTarget = 50;
        /// The most by which they scatter on each axis at first, in canvas units a second.
        float InitialVelocitySpeed = 500;
        /// Seconds of pause, shared out among the particles.
        float ParticleEmissionDelay = 0.2f;
        int ParticleSpeed = 2000;
        Color StartColor = Colors::White;
        Color GoalColor = Colors::White.WithAlpha(0);
        float GoalSize = 0;
        /// From the share of the way behind a particle to the share of the goal's colour and size that it has.
        Curve ColorAnimationnCurve{{0, 0}, {1, 1}};
        Curve SizeAnimationCurve{{0, 0}, {1, 1}};

        void Describe(Fields& fields);
    };

    explicit DirectedParticleEmitter(const Settings& settings)
        : Component(UpdateStage::Never, LateStage::Never), _settings(settings) {}

    /// `startPoint` is in screen pixels. The routine ends when no particle is left, or a widget is gone.
    Routine AnimateEmissionFromPosition(int amount, Vec2 startPoint, Handle<UIRect> endTarget, float size);
    /// The same from a widget, which may move meanwhile.
    Routine AnimateEmissionFromTransform(int amount, Handle<UIRect> start, Handle<UIRect> endTarget, float size);

    /// Emitted, and not yet arrived.
    int ParticleAmount() const { return _particleAmount; }

    /// The last particle has left.
    Event<> OnEmissionFinishedEvent;
    /// The last particle has arrived.
    Event<> OnNoHonorStarsLeft;

protected:
    void Wake() override;

private:
    Routine Animate(int amount, std::function<Vec2()> startPoint, Handle<UIRect> endTarget, float size);
    void EmitAt(Vec2 point);
    void Steer(ParticleEffect::Particle& particle, Vec2 goal, float size) const;
    void CollectArrivals(Vec2 goal, const UIRect& endTarget);

    const Settings& _settings;
    Handle<ParticleEffect> _particleSystem;
    int _particleAmount = 0;
    float _startToGoalDistance = 0;
};

} // namespace halvorn
