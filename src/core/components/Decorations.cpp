/*
 * Small components that move or vary props, each working without the others. The flickering light
 * and the steady rotation advance in Update by the frame's time. The other three draw their random
 * values in Wake and do nothing afterwards. The light also picks its row of noise in Wake, so
 * lights with equal settings need not flicker alike.
 */
#include "core/components/Decorations.h"

#include "core/components/SceneReference.h"
#include "engine/assets/Fields.h"
#include "engine/base/Clock.h"
#include "engine/graphics/Light.h"
#include "engine/math/Noise.h"
#include "engine/math/Random.h"

namespace halvorn {

void FlickeringLight::Settings::Describe(Fields& fields) {
    FIELD(MinIntensity).Min(0);
    FIELD(MaxIntensity).Min(0);
    FIELD(Speed);
    FIELD(UseClipping);
    FIELD(Treshold).Range(0, 1);
}

float FlickeringLight::LightIntensity() const {
    return _light ? _light->Intensity() : 0;
}

void FlickeringLight::Wake() {
    _light = Owner().GetComponent<Light>();
    _randomY = Random::Value();
}

void FlickeringLight::Update() {
    _timer += Clock::Delta();
    // Taking off 1 keeps the remainder, so 1.02 goes on from 0.02 and the pattern does not drift
    // against the clock.
    if (_timer > 1)
        _timer -= 1;
    float step = Noise(_settings.Speed * _timer, _randomY);
    // The comparison is strict: at a threshold of 0.5, noise of 0.5 still gives the minimum
    // intensity.
    if (_settings.UseClipping)
        step = step > _settings.Treshold ? 1 : 0;
    if (_light)
        _light->SetIntensity(Lerp(_settings.MinIntensity, _settings.MaxIntensity, step));
}

void SimpleRotation::Settings::Describe(Fields& fields) {
    FIELD(Space);
    FIELD(SpeedX);
    FIELD(SpeedY);
    FIELD(SpeedZ);
}

void SimpleRotation::Update() {
    const Quat turn = Euler(Vec3(_settings.SpeedX, _settings.SpeedY, _settings.SpeedZ) * Clock::Delta());
    // Normalised, or rounding would creep into the scale over the minutes.
    if (_settings.Space == RotationSpace::Self)
        Owner().SetLocalRotation(glm::normalize(Owner().LocalRotation() * turn));
    else
        Owner().SetRotation(glm::normalize(turn * Owner().Rotation()));
}

void RandomRotation::Settings::Describe(Fields& fields) {
    FIELD(RandomX);
    FIELD(RandomY);
    FIELD(RandomZ);
}

void RandomRotation::Wake() {
    const Vec3 angles{_settings.RandomX.GetRandomValueInRange(), _settings.RandomY.GetRandomValueInRange(),
                      _settings.RandomZ.GetRandomValueInRange()};
    // The random turn stands on the right, which makes it a turn about the object's own axes, on
    // top of the rotation it was placed with.
    Owner().SetLocalRotation(Owner().LocalRotation() * Euler(angles));
}

void RandomActivator::Settings::Describe(Fields& fields) {
    FIELD(GameObjects);
}

void RandomActivator::Wake() {
    const int chosen = Random::Index(_settings.GameObjects.size());
    for (int i = 0; i < std::ssize(_settings.GameObjects); ++i) {
        // If the chosen name finds nothing, the other objects are still switched off.
        if (SceneObject* object = FindNearest(Owner(), _settings.GameObjects[i]))
            object->SetActive(i == chosen);
    }
}

void RandomDestroyer::Settings::Describe(Fields& fields) {
    FIELD(Chance).Range(0, 1);
}

void RandomDestroyer::Wake() {
    if (_settings.Chance >= Random::Value())
        Owner().Destroy();
}

} // namespace halvorn
