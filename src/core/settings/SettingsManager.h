#pragma once

#include "core/settings/UserSettings.h"
#include "core/shell/AbstractPersistentManager.h"

#include <memory>
#include <span>

namespace halvorn {

/// Owns "settings.dat" and the settings in it, and keeps the display, the language and the touch controls in step with
/// them. Everyone reads a setting through its accessor here: `if (SettingsManager::UseBlood())`.
class SettingsManager : public AbstractPersistentManager {
public:
    static constexpr char FileName[] = "settings.dat";

    explicit SettingsManager(const SettingRanges& ranges);
    ~SettingsManager() override;

    /// The manager has no instance; the settings are what is published.
    void SetInstance() override {}
    void Initialize() override;

    /// Whether the settings exist. The accessors need them to.
    static bool IsInitialized() { return UserSettings::Instance() != nullptr; }

    static BoolSetting& UseWeather() { return All().UseWeather; }
    static BoolSetting& UseReload() { return All().UseReload; }
    static BoolSetting& UseEnergy() { return All().UseEnergy; }
    static BoolSetting& IsInvulnerable() { return All().IsInvulnerable; }
    static BoolSetting& UseTouchUI() { return All().UseTouchUI; }
    static BoolSetting& UseInputUI() { return All().UseInputUI; }
    static BoolSetting& ShowFPS() { return All().ShowFPS; }
    static BoolSetting& ShowLitter() { return All().ShowLitter; }
    static BoolSetting& UseBlood() { return All().UseBlood; }
    static BoolSetting& UseGore() { return All().UseGore; }
    static FloatSetting& BloodColor() { return All().BloodColor; }
    static FloatSetting& ScreenShakePower() { return All().ScreenShakePower; }
    static FloatSetting& ScreenTintPower() { return All().ScreenTintPower; }
    static FloatSetting& UIFingerSize() { return All().UIFingerSize; }
    static FloatSetting& UIScaling() { return All().UIScaling; }
    static FloatSetting& VolumeSound() { return All().VolumeSound; }
    static FloatSetting& VolumeMusic() { return All().VolumeMusic; }
    static FloatSetting& VolumeUI() { return All().VolumeUI; }
    static FloatSetting& PropsQuality() { return All().PropsQuality; }
    static auto& ParticleAtlasTextureSize() { return All().ParticleAtlasTextureSize; }
    static EnumSetting<TargetFrameRateType>& TargetFrameRate() { return All().TargetFrameRate; }
    static EnumSetting<TextureQualitySettingType>& TextureQualitySetting() { return All().TextureQualitySetting; }
    static EnumSetting<VSyncSettingType>& VSyncSetting() { return All().VSyncSetting; }
    static EnumSetting<DifficultyType>& Difficulty() { return All().Difficulty; }
    static BoolSetting& Fullscreen() { return All().Fullscreen; }
    static IntSetting& Width() { return All().Width; }
    static IntSetting& Height() { return All().Height; }
    static IntSetting& LanguageIndex() { return All().LanguageIndex; }
    /// The binding overrides of each gameplay action, as JSON text.
    static std::span<StringSetting> InputSettings() { return All().InputSettings; }

    /// The store behind the settings, for the few other keys that live in the same file. Save it after a change.
    static PreferenceStore& Store() { return All().Store; }

    static void ApplyAll() { All().ApplyAll(); }
    /// Resets the unapplied values of all but UseTouchUI and UseInputUI.
    static void ResetAllToDefault() { All().ResetAllToDefault(); }

    /// A level's load stands between these two. If it never ends, the next start undoes the risky changes before it.
    static void PrepareConfirmation() { All().PrepareConfirmation(); }
    static void Confirm() { All().Confirm(); }

    /// The display's sizes in pixels, as they were at start-up.
    static std::span<const IVec2> Resolutions() { return All().Resolutions; }
    /// The display's sizes as they are now, each once.
    static std::vector<IVec2> GetResolutions();
    /// Where Width and Height stand in Resolutions; 0, and an error in the log, when they do not.
    static int GetAppliedResolutionIndex();
    static int GetUnappliedResolutionIndex();

protected:
    void Start() override;

private:
    static UserSettings& All() { return *UserSettings::Instance(); }

    void SetUpTouchControls();
    void SetUpDisplay();
    void SetupLocal();

    void HandleOnDeviceChanged();
    void HandleOnUseTouchUIChanged();
    void HandleOnLocaleChanged(int index);

    const SettingRanges& _ranges;
    std::unique_ptr<PreferenceStore> _store;
    std::unique_ptr<UserSettings> _settings;
};

} // namespace halvorn
