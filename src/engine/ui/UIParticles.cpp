/*
 * Paints a fixed number of particle slots that are reborn without end, working each one out afresh
 * on every paint. Enabling notes the start time; Paint turns the time since then into lives and
 * hands each living slot's seed and age to PaintParticle. The seed alone decides the random draws,
 * so a particle keeps its course from frame to frame.
 */
#include "engine/ui/UIParticles.h"

#include "engine/assets/Fields.h"
#include "engine/base/Clock.h"
#include "engine/graphics/Texture.h"
#include "engine/math/Random.h"
#include "engine/ui/UIPainter.h"

namespace halvorn {

void UIParticles::Settings::Describe(Fields& fields) {
    UIGraphic::Settings::Describe(fields);
    fields("sprite", Picture);
    FIELD(Count).Range(1, 1000);
    FIELD(Lifetime).Positive();
    FIELD(Size).Positive();
    FIELD(Velocity);
    FIELD(Spread);
    FIELD(Acceleration);
    FIELD(Spin);
    FIELD(Palette);
    FIELD(Scale);
    FIELD(Alpha);
}

UIParticles::UIParticles(const Settings& settings) : UIGraphic(settings), _settings(settings) {}

void UIParticles::OnEnable() {
    _startTime = Clock::Now();
}

void UIParticles::Paint(UIPainter& painter, const Rect& area) {
    const double lives = (Clock::Now() - _startTime) / _settings.Lifetime;
    for (int i = 0; i < _settings.Count; ++i) {
        // Births are spread evenly over one lifetime, and a negative life means not yet born. With
        // 30 slots and a lifetime of 2, after 3 seconds slot 15 has life 1.0, so it starts again
        // with seed 45 and age 0.
        const auto life = static_cast<float>(lives - static_cast<double>(i) / _settings.Count);
        if (life >= 0)
            PaintParticle(painter, area, FloorToInt(life) * _settings.Count + i, life - std::floor(life));
    }
}

void UIParticles::PaintParticle(UIPainter& painter, const Rect& area, int seed, float age) const {
    RandomGenerator random(static_cast<std::uint64_t>(seed));
    const auto either = [&random] { return random.Range(-1.0f, 1.0f); };
    // The draws must keep their order: one added here would change the velocity and spin of every
    // seed.
    const Vec2 start = area.Center() + area.Size() * 0.5f * Vec2{either(), either()};
    const Vec2 velocity = _settings.Velocity + _settings.Spread * Vec2{either(), either()};
    const float seconds = age * _settings.Lifetime;
    // The added lifetime turns particles at birth already: at 45 degrees a second over 2 seconds,
    // one goes from 90 to 180.
    const float angle = _settings.Spin * DegToRad * either() * (seconds + _settings.Lifetime);
    const Vec2 right{std::cos(angle), std::sin(angle)};

    const auto& palette = _settings.Palette;
    const Color color = palette.empty() ? Colors::White : palette[static_cast<std::size_t>(seed) % palette.size()];
    painter.DrawParticle(
        _settings.Picture,
        {right, {-right.y, right.x}, start + (velocity + _settings.Acceleration * seconds * 0.5f) * seconds},
        _settings.Size * _settings.Scale.Evaluate(age), color.WithAlpha(color.a * _settings.Alpha.Evaluate(age)));
}

} // namespace halvorn
