#pragma once

#include "engine/base/NamedEnum.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace halvorn {

class Fields;

NAMED_ENUM(LightType, Directional, Spot);

/// Shines along its object's +z while it is enabled. Of each type, the light enabled last is the one that counts.
class Light : public Component {
public:
    struct Settings {
        LightType Type = LightType::Directional;
        Color LightColor = Colors::White;
        float Intensity = 1;
        float Range = 10;
        float SpotAngle = 60;
        float InnerSpotAngle = 40;
        bool Enabled = true;

        void Describe(Fields& fields);
    };

    Light();
    explicit Light(const Settings& settings);

    LightType Type() const { return _values.Type; }
    void SetType(LightType type) { _values.Type = type; }
    const Color& LightColor() const { return _values.LightColor; }
    void SetLightColor(const Color& color) { _values.LightColor = color; }
    float Intensity() const { return _values.Intensity; }
    void SetIntensity(float intensity) { _values.Intensity = intensity; }
    /// How far a spot light reaches.
    float Range() const { return _values.Range; }
    void SetRange(float range) { _values.Range = range; }
    /// The full width of a spot light's cone in degrees, and of the core that has its whole strength.
    float SpotAngle() const { return _values.SpotAngle; }
    float InnerSpotAngle() const { return _values.InnerSpotAngle; }
    void SetSpotAngles(float inner, float outer);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Settings _values;
};

/// The light that comes from all around: from above, from the sides and from below.
struct AmbientLight {
    Color Sky{0.50f, 0.54f, 0.62f, 1};
    Color Equator{0.38f, 0.38f, 0.44f, 1};
    Color Ground{0.20f, 0.18f, 0.18f, 1};

    void Describe(Fields& fields);
};

/// Gives a scene its ambient light when it wakes.
class SceneLighting : public Component {
public:
    using Settings = AmbientLight;

    explicit SceneLighting(const Settings& ambient)
        : Component(UpdateStage::Never, LateStage::Never), _ambient(ambient) {}

protected:
    void Wake() override;

private:
    AmbientLight _ambient;
};

} // namespace halvorn
