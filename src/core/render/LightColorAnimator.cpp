/*
 * Looks up a light once in Start, then sets its colour in each update from the engine clock alone,
 * so no state is carried from frame to frame.
 */
#include "core/render/LightColorAnimator.h"

#include "engine/assets/Fields.h"
#include "engine/base/Clock.h"
#include "engine/graphics/Light.h"
#include "engine/scene/SceneObject.h"

namespace halvorn {
namespace {

// Together these keep the brightness between 0.5 and 1, so the light never goes dark.
constexpr float MeanBrightness = 0.75f;
constexpr float BrightnessSwing = 0.25f;

} // namespace

void LightColorAnimator::Settings::Describe(Fields& fields) {
    FIELD(SaturationSpeed);
    FIELD(ValueSpeed);
}

void LightColorAnimator::Start() {
    _light = Owner().GetComponentInChildren<Light>();
}

void LightColorAnimator::Update() {
    const auto time = static_cast<float>(Clock::Now());
    const float brightness = std::sin(time * _settings.ValueSpeed) * BrightnessSwing + MeanBrightness;
    // Only the fraction of the turns counts: 2.3 turns give hue 0.3.
    if (_light)
        _light->SetLightColor(Color::FromHsv({Repeat(time * _settings.SaturationSpeed, 1), 1, brightness}));
}

} // namespace halvorn
