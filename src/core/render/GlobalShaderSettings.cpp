/*
 * Publishes colours, fog and the camera's floor position to the global shader values. Colours and
 * fog go out together through SetGlobalValues whenever one of them changes, while the camera
 * position is written on its own in the late pass. Start subscribes to the two blood settings and
 * makes the first publication; OnDisable takes the subscriptions back. Fog and shifted blood are
 * working copies, so the ShaderColors asset keeps its authored values.
 */
#include "core/render/GlobalShaderSettings.h"

#include "core/loading/LoadingManager.h"
#include "core/settings/SettingsManager.h"
#include "engine/assets/Fields.h"
#include "engine/graphics/Graphics.h"

namespace halvorn {
namespace {

constexpr ShaderProperty CameraFloorPosition = "_CameraFloorPosition";

ShaderValues& Globals() {
    return Graphics::Instance()->Globals();
}

} // namespace

void ShaderColors::Describe(Fields& fields) {
    FIELD(GroundColor);
    FIELD(HitColor);
    FIELD(BloodColor);
    FIELD(BloodDisabledColor);
    FIELD(FreezeColor);
    FIELD(FogColor);
    FIELD(FogRadius).Min(0);
    FIELD(FogDistance).Min(0);
}

GlobalShaderSettings::GlobalShaderSettings(const ShaderColors& colors)
    : Component(UpdateStage::Never, LateStage::Last), _colors(colors), _fogColor(colors.FogColor),
      _fogRadius(colors.FogRadius), _fogDistance(colors.FogDistance), _bloodColorShifted(colors.BloodColor) {}

void GlobalShaderSettings::Start() {
    SettingsManager::BloodColor().OnValueChanged.Subscribe(this, &GlobalShaderSettings::HandleOnBloodColorChanged);
    // The switch needs no new hue, so it goes straight to SetGlobalValues, which picks between the
    // shifted colour and the disabled one.
    SettingsManager::UseBlood().OnValueChanged.Subscribe(this, &GlobalShaderSettings::SetGlobalValues);
    // Works out the blood colour for the stored setting and, through UpdateColorShift, publishes
    // all the colours and the fog for the first time.
    HandleOnBloodColorChanged(SettingsManager::BloodColor());
    Globals().SetVector(CameraFloorPosition, Vec4(0));
}

void GlobalShaderSettings::OnDisable() {
    // Without the UserSettings instance the settings are not touched, as may happen when the
    // application closes.
    if (!UserSettings::Instance())
        return;
    SettingsManager::BloodColor().OnValueChanged.Unsubscribe(this);
    SettingsManager::UseBlood().OnValueChanged.Unsubscribe(this);
}

void GlobalShaderSettings::LateUpdate() {
    // The function is tested first because calling an empty std::function throws. Outside a
    // running level nothing is written, so the last position stays in force.
    if (CameraPosition && LoadingManager::InGameScene() && !LoadingManager::IsLoading())
        Globals().SetVector(CameraFloorPosition, Vec4(CameraPosition(), 0));
}

void GlobalShaderSettings::SetLOD(int lod) {
    Globals().SetInt("_LOD", lod);
}

void GlobalShaderSettings::SetFog(const Color& fogColor, float fogRadius, float fogDistance) {
    _fogColor = fogColor;
    _fogRadius = fogRadius;
    _fogDistance = fogDistance;
    SetGlobalValues();
}

void GlobalShaderSettings::DisableFog() {
    // Radius and distance stay, but the old colour is overwritten, so bringing the fog back takes
    // a new SetFog call.
    SetFog(Colors::Clear, _fogRadius, _fogDistance);
}

void GlobalShaderSettings::SetWhiteFog() {
    SetFog(Colors::White, 1, 1);
}

void GlobalShaderSettings::HandleOnBloodColorChanged(float bloodColorShift) {
    // While the application has not set the function, the blood counts as not black.
    UpdateColorShift(bloodColorShift, MapUsesBlackBlood && MapUsesBlackBlood());
}

void GlobalShaderSettings::UpdateColorShift(float bloodColorShift, bool forceBlack) {
    // Starts from the authored colour, not from the last shifted one, so repeated changes do not
    // add up. A hue of 0.9 shifted by 0.3 gives 1.2, which wraps to 0.2; one subtraction is enough
    // for shifts up to 1.
    Vec3 hsv = _colors.BloodColor.ToHsv();
    hsv.x += bloodColorShift;
    if (hsv.x > 1)
        hsv.x -= 1;
    _bloodColorShifted = forceBlack ? Colors::Black : Color::FromHsv(hsv);
    SetGlobalValues();
}

void GlobalShaderSettings::SetGlobalValues() {
    ShaderValues& globals = Globals();
    globals.SetColor("_GroundColor", _colors.GroundColor);
    globals.SetColor("_HitColor", _colors.HitColor);
    globals.SetColor("_BloodColor", SettingsManager::UseBlood() ? _bloodColorShifted : _colors.BloodDisabledColor);
    globals.SetColor("_FreezeColor", _colors.FreezeColor);
    globals.SetColor("_FogColor", _fogColor);
    globals.SetFloat("_FogRadius", _fogRadius);
    globals.SetFloat("_FogDistance", _fogDistance);
}

} // namespace halvorn
