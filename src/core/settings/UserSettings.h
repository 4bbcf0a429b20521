#pragma once

#include "core/settings/Setting.h"
#include "core/settings/SettingRanges.h"
#include "core/settings/SettingTypes.h"
#include "engine/base/Singleton.h"
#include "engine/math/Vector.h"

#include <array>
#include <vector>

namespace halvorn {

/// What the defaults of the settings depend on. As it stands it describes an ordinary desktop.
struct DeviceProfile {
    /// Pixels.
    IVec2 ScreenSize{1280, 720};
    /// 0 when the display does not say.
    float DotsPerInch = 96;
    int RefreshRate = 60;
    int MemoryMegabytes = 8192;
    /// The display's sizes in pixels, in its own order.
    std::vector<IVec2> Resolutions;
    /// There is neither a gamepad nor a keyboard with a mouse.
    bool HasOnlyTouch = false;
    /// The start-up locale's position among the available ones.
    int DefaultLocale = 0;
};

/// Every setting of the game, read from a store. It applies nothing to the engine: SettingsManager, which owns the
/// game's one, does that. A test may make its own, and SettingsManager's accessors then read that.
class UserSettings : public Singleton<UserSettings> {
public:
    /// One for each action of the gameplay map.
    static constexpr int InputSettingCount = 13;

    explicit UserSettings(PreferenceStore& store, const DeviceProfile& device = {}, const SettingRanges& ranges = {});

    void ApplyAll();

    /// Resets the unapplied values of all but UseTouchUI and UseInputUI.
    void ResetAllToDefault();

    /// Notes in the store that a level has begun to load.
    void PrepareConfirmation();

    /// The level has loaded, so the risky settings are good as they are.
    void Confirm();

    PreferenceStore& Store;
    const std::vector<IVec2> Resolutions;

    BoolSetting UseWeather, UseReload, UseEnergy, IsInvulnerable, UseTouchUI, UseInputUI, ShowFPS, ShowLitter;
    BoolSetting UseBlood, UseGore;
    FloatSetting BloodColor, ScreenShakePower, ScreenTintPower, UIFingerSize, UIScaling;
    FloatSetting VolumeSound, VolumeMusic, VolumeUI, PropsQuality;
    EnumSetting<halvorn::ParticleAtlasTextureSize> ParticleAtlasTextureSize;
    EnumSetting<TargetFrameRateType> TargetFrameRate;
    EnumSetting<TextureQualitySettingType> TextureQualitySetting;
    EnumSetting<VSyncSettingType> VSyncSetting;
    EnumSetting<DifficultyType> Difficulty;
    BoolSetting Fullscreen;
    IntSetting Width, Height;
    std::array<StringSetting, InputSettingCount> InputSettings;
    IntSetting LanguageIndex;

private:
    std::vector<AbstractSetting*> InApplyOrder();
};

} // namespace halvorn
