#pragma once

#include "engine/ui/UIGraphic.h"

#include <span>
#include <vector>

namespace halvorn {

class Texture;

/// A few particles on a canvas, which other code emits and steers. Each flies straight on until its life is over.
class ParticleEffect : public UIGraphic {
public:
    struct Settings : UIGraphic::Settings {
        const Texture* Sprite = nullptr;
        int MaxParticles = 100;
        /// Particles a second, for whoever emits them.
        float RateOverTime = 10;
        /// Seconds.
        float StartLifetime = 5;

        void Describe(Fields& fields);
    };

    /// In canvas units, from the pivot of the effect's rectangle.
    struct Particle {
        Vec2 Position{};
        Vec2 Velocity{};
        float Size = 0;
        Color Tint = Colors::White;
        /// Seconds. At 0 or less the particle goes with the next frame.
        float RemainingLifetime = 0;
    };

    explicit ParticleEffect(const Settings& settings);

    float RateOverTime() const { return _settings.RateOverTime; }
    /// False when it is full, or its emission is off.
    bool Emit(Vec2 position, Vec2 velocity);
    std::span<Particle> Particles() { return _particles; }
    /// Switches the emission off, and gives every particle so many more seconds.
    void LifetimeReducer(float newLifetime);

    void Paint(UIPainter& painter, const Rect& area) override;

protected:
    void Update() override;

private:
    Settings _settings;
    std::vector<Particle> _particles;
    bool _isEmitting = true;
};

} // namespace halvorn
