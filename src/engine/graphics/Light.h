#pragma once

#include "engine/base/NamedEnum.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace halvorn {

NAMED_ENUM(LightType, Directional, Spot);

/// Shines along its object's +z while it is enabled. Of each type, the light enabled last is the one that counts.
class Light : public Component {
public:
    void Describe(Fields& fields) override;

    LightType Type() const { return _type; }
    void SetType(LightType type) { _type = type; }
    const Color& LightColor() const { return _color; }
    void SetLightColor(const Color& color) { _color = color; }
    float Intensity() const { return _intensity; }
    void SetIntensity(float intensity) { _intensity = intensity; }
    /// How far a spot light reaches.
    float Range() const { return _range; }
    void SetRange(float range) { _range = range; }
    /// The full width of a spot light's cone in degrees, and of the core that has its whole strength.
    float SpotAngle() const { return _spotAngle; }
    float InnerSpotAngle() const { return _innerSpotAngle; }
    void SetSpotAngles(float inner, float outer);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    LightType _type = LightType::Directional;
    Color _color{1, 1, 1, 1};
    float _intensity = 1;
    float _range = 10;
    float _spotAngle = 60;
    float _innerSpotAngle = 40;
};

/// The light that comes from all around: from above, from the sides and from below.
struct AmbientLight {
    Color Sky{0.50f, 0.54f, 0.62f, 1};
    Color Equator{0.38f, 0.38f, 0.44f, 1};
    Color Ground{0.20f, 0.18f, 0.18f, 1};
};

/// Gives a scene its ambient light when it wakes.
class SceneLighting : public Component {
public:
    void Describe(Fields& fields) override;

protected:
    void Wake() override;

private:
    AmbientLight _ambient;
};

} // namespace halvorn
