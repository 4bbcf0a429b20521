#pragma once

#include "engine/assets/Asset.h"
#include "engine/base/Singleton.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"

#include <functional>

namespace halvorn {

/// The colours that every shader shares, and the fog that a scene starts with.
class ShaderColors : public Asset {
public:
    void Describe(Fields& fields) override;

    Color GroundColor = Colors::Black;
    Color HitColor;
    /// Before the player's setting turns its hue.
    Color BloodColor;
    /// What stands for blood while blood is switched off.
    Color BloodDisabledColor;
    Color FreezeColor;
    Color FogColor;
    float FogRadius = 0;
    float FogDistance = 0;
};

/// Publishes the values that the game's shaders read: where the camera stands on the floor, the shared colours and
/// the fog. It keeps the colour of blood in step with the player's settings.
class GlobalShaderSettings : public Component, public Singleton<GlobalShaderSettings> {
public:
    explicit GlobalShaderSettings(const ShaderColors& colors);

    /// The camera rig's position, asked in every frame of a level. The application sets it.
    std::function<Vec3()> CameraPosition;
    /// Whether there is a current map, and its blood is black. The application sets it.
    std::function<bool()> MapUsesBlackBlood;

    /// How many levels of detail textures drop: 0 to 3.
    static void SetLOD(int lod);
    /// The radius is the haze at the camera's floor position, and the distance what each unit from there adds to it.
    void SetFog(const Color& fogColor, float fogRadius, float fogDistance);
    void DisableFog();
    void SetWhiteFog();
    /// Turns the blood's hue by a share of the full circle, or makes it black.
    void UpdateColorShift(float bloodColorShift, bool forceBlack);
    void SetGlobalValues();

protected:
    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    void HandleOnBloodColorChanged(float bloodColorShift);

    const ShaderColors& _colors;
    Color _fogColor;
    float _fogRadius;
    float _fogDistance;
    Color _bloodColorShifted;
};

} // namespace halvorn
