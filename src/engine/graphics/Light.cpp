/*
 * Puts the enabled lights at the disposal of the graphics singleton. Enabling appends a light to
 * the singleton's list and disabling erases it, so the list stays in the order of enabling. A
 * scene's ambient colours are instead copied over the singleton's when their component wakes.
 */
#include "engine/graphics/Light.h"

#include "engine/assets/Fields.h"
#include "engine/graphics/Graphics.h"

namespace halvorn {

void Light::Settings::Describe(Fields& fields) {
    FIELD(Type);
    fields("color", LightColor);
    FIELD(Intensity).Min(0);
    FIELD(Range).Positive();
    FIELD(SpotAngle).Range(1, 179);
    FIELD(InnerSpotAngle).Range(0, 179);
    FIELD(Enabled);
}

Light::Light() : Light(Settings{}) {}

Light::Light(const Settings& settings) : Component(UpdateStage::Never, LateStage::Never), _values(settings) {
    // _values.Enabled is only the starting state; later switches do not write back to it.
    SetEnabled(settings.Enabled);
}

void Light::SetSpotAngles(float inner, float outer) {
    _values.InnerSpotAngle = inner;
    _values.SpotAngle = outer;
}

void Light::OnEnable() {
    Graphics::Instance()->_lights.push_back(this);
}

void Light::OnDisable() {
    std::erase(Graphics::Instance()->_lights, this);
}

void AmbientLight::Describe(Fields& fields) {
    FIELD(Sky);
    FIELD(Equator);
    FIELD(Ground);
}

void SceneLighting::Wake() {
    Graphics::Instance()->Ambient() = _ambient;
}

} // namespace halvorn
