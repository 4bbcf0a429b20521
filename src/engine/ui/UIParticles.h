#pragma once

#include "engine/math/Curve.h"
#include "engine/ui/UIGraphic.h"

#include <vector>

namespace halvorn {

class Texture;

/// Endless confetti, flames or sparks, born anywhere in its rectangle. It keeps no state: each particle is a function
/// of its number and the time, so it runs while the game is paused and draws no random numbers from the game.
class UIParticles : public UIGraphic {
public:
    struct Settings : UIGraphic::Settings {
        const Texture* Picture = nullptr;
        int Count = 30;
        float Lifetime = 2;
        Vec2 Size{8};
        Vec2 Velocity{};
        /// The most by which a particle's velocity differs, either way.
        Vec2 Spread{};
        Vec2 Acceleration{};
        /// The fastest turn, in degrees a second.
        float Spin = 0;
        /// Each particle takes one of these.
        std::vector<Color> Palette;
        /// Over a particle's life, 0 to 1.
        Curve Scale{{0, 1}};
        Curve Alpha{{0, 1}};

        void Describe(Fields& fields);
    };

    explicit UIParticles(const Settings& settings);

    void Paint(UIPainter& painter, const Rect& area) override;

protected:
    void OnEnable() override;

private:
    void PaintParticle(UIPainter& painter, const Rect& area, int seed, float age) const;

    double _startTime = 0;
    Settings _settings;
};

} // namespace halvorn
