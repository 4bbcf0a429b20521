/*
 * Reads every setting from the store under its own key, with defaults worked out from the device's
 * memory, screen and refresh rate, and then handles the settings as a group. ApplyAll and
 * ResetAllToDefault both walk the list from InApplyOrder. PrepareConfirmation and Confirm bracket
 * a level load: the first leaves a mark in the store, the second removes it and confirms the
 * enumerated settings. A mark still found at the next start tells the settings that need
 * confirmation to go back.
 */
#include "core/settings/UserSettings.h"

#include "engine/storage/PreferenceStore.h"

#include <utility>

namespace halvorn {
namespace {

constexpr int Decimals = 2;
// Passed negated for Difficulty, whose changes therefore survive a load that never ended.
constexpr bool NeedsConfirmation = true;

/// What a device with a given amount of memory starts with.
struct QualityTier {
    ParticleAtlasTextureSize Atlases;
    TextureQualitySettingType Textures;
    float Props;
};

// The limits belong to the higher tier: 2499 megabytes gives Low, 2500 Medium and 3500 High. Ultra
// is never a default; the player has to choose it.
QualityTier DefaultQuality(const DeviceProfile& device) {
    constexpr int MediumMegabytes = 2500;
    constexpr int HighMegabytes = 3500;
    if (device.MemoryMegabytes < MediumMegabytes)
        return {ParticleAtlasTextureSize::Low, TextureQualitySettingType::Low, 0.25f};
    if (device.MemoryMegabytes < HighMegabytes)
        return {ParticleAtlasTextureSize::Medium, TextureQualitySettingType::Medium, 0.5f};
    return {ParticleAtlasTextureSize::High, TextureQualitySettingType::High, 1};
}

/// Full size on a phone, shrinking towards a tablet, so that controls keep about the size of a thumb.
float DefaultInterfaceScale(const DeviceProfile& device) {
    constexpr float PhoneInches = 6;
    constexpr float TabletInches = 12;
    constexpr float TabletScale = 0.6f;
    // An unknown density is 0 and would divide by zero below, so the smaller scale is taken
    // instead.
    if (device.DotsPerInch <= 0)
        return TabletScale;
    const float diagonal = Length(Vec2(device.ScreenSize)) / device.DotsPerInch;
    // For example, 2160 x 1620 pixels at 300 dots per inch have a diagonal of 2700 pixels, or 9
    // inches. That is halfway from 6 to 12, so the scale is halfway from 1 to 0.6, which is 0.8.
    return Lerp(1, TabletScale, InverseLerp(PhoneInches, TabletInches, diagonal));
}

TargetFrameRateType DefaultFrameRate(const DeviceProfile& device) {
    constexpr int FastDisplayHertz = 120;
    // A 60 Hz display thus starts at 30 frames per second, and one of 120 Hz or more at 60.
    return device.RefreshRate < FastDisplayHertz ? TargetFrameRateType::EnergySaving_30
                                                 : TargetFrameRateType::Default_60;
}

/// The largest width and the largest height, which may belong to different resolutions.
IVec2 DefaultSize(const std::vector<IVec2>& resolutions) {
    // The maximum is taken per component: 1920 x 1080 and 1600 x 1200 give 1920 x 1200. The
    // constructor passes the member Resolutions, which is declared before Width and Height and so
    // is already filled.
    IVec2 largest(0);
    for (const IVec2 resolution : resolutions)
        largest = glm::max(largest, resolution);
    return largest;
}

template <size_t... Index>
auto MakeInputSettings(PreferenceStore& store, std::index_sequence<Index...>) {
    // A StringSetting cannot be default-constructed, so the whole array is built in one expansion,
    // with keys from "Input_0" to "Input_12". The position is part of the key, so moving an action
    // would give it another one's stored bindings.
    return std::array<StringSetting, sizeof...(Index)>{StringSetting(store, "Input_" + std::to_string(Index), "")...};
}

} // namespace

// clang-format off
UserSettings::UserSettings(PreferenceStore& store, const DeviceProfile& device, const SettingRanges& ranges)
    : Store(store),
      Resolutions(device.Resolutions.empty() ? std::vector{device.ScreenSize} : device.Resolutions),
      UseWeather(store, "UseWeather", true),
      UseReload(store, "UseReload", true),
      UseEnergy(store, "UseEnergy", false),
      IsInvulnerable(store, "IsInvulnerable", false),
      UseTouchUI(store, "UseTouchUI", device.HasOnlyTouch),
      UseInputUI(store, "UseInputUI", false),
      ShowFPS(store, "ShowFPS", false),
      ShowLitter(store, "ShowLitter", true),
      UseBlood(store, "UseBlood", true),
      UseGore(store, "UseGore", true),
      BloodColor(store, "BloodColor", 1, Decimals, ranges.BloodColor),
      ScreenShakePower(store, "ScreenShakePower", 0.5f, Decimals, ranges.ScreenShakePower),
      ScreenTintPower(store, "ScreenTintPower", 0.5f, Decimals, ranges.ScreenTintPower),
      UIFingerSize(store, "UIFingerSize", DefaultInterfaceScale(device), Decimals, ranges.UIFingerSize),
      UIScaling(store, "UIScaling", DefaultInterfaceScale(device), Decimals, ranges.UIScaling),
      VolumeSound(store, "VolumeSound", 1, Decimals, ranges.VolumeSound),
      VolumeMusic(store, "VolumeMusic", 0.8f, Decimals, ranges.VolumeMusic),
      VolumeUI(store, "VolumeUI", 1, Decimals, ranges.VolumeUI),
      PropsQuality(store, "PropsQuality", DefaultQuality(device).Props, Decimals, ranges.PropsQuality),
      ParticleAtlasTextureSize(store, "ParticleAtlasTextureSize", DefaultQuality(device).Atlases, NeedsConfirmation),
      TargetFrameRate(store, "TargetFrameRate", DefaultFrameRate(device), NeedsConfirmation),
      TextureQualitySetting(store, "TextureQualitySetting", DefaultQuality(device).Textures, NeedsConfirmation),
      VSyncSetting(store, "VSyncSetting", VSyncSettingType::No_Sync, NeedsConfirmation),
      Difficulty(store, "DifficultySetting", DifficultyType::Normal, !NeedsConfirmation),
      Fullscreen(store, "Fullscreen", true),
      Width(store, "Width", DefaultSize(Resolutions).x, 1),
      Height(store, "Height", DefaultSize(Resolutions).y, 1),
      InputSettings(MakeInputSettings(store, std::make_index_sequence<InputSettingCount>())),
      LanguageIndex(store, "LanguageIndex", device.DefaultLocale) {}
// clang-format on

void UserSettings::ApplyAll() {
    // Settings are applied and announced one by one. Going from 1280 x 720 to 1920 x 1080, the
    // listeners of Width run while Height is still 720.
    for (AbstractSetting* setting : InApplyOrder())
        setting->Apply();
}

void UserSettings::ResetAllToDefault() {
    for (AbstractSetting* setting : InApplyOrder()) {
        // Resetting these could take away the controls that the player is using to do it.
        if (setting != &UseTouchUI && setting != &UseInputUI)
            setting->ResetToDefault();
    }
}

void UserSettings::PrepareConfirmation() {
    Store.SetBool(StoredEnum::ConfirmationKey, true);
    // Saved at once, because the mark must be in the file already if the load ends the process.
    Store.Save();
}

void UserSettings::Confirm() {
    Store.Remove(StoredEnum::ConfirmationKey);
    ParticleAtlasTextureSize.Confirm();
    TargetFrameRate.Confirm();
    TextureQualitySetting.Confirm();
    VSyncSetting.Confirm();
    // Difficulty is never undone, but its changes go through the same StoredEnum::Write with the
    // old name, so it is confirmed like the others.
    Difficulty.Confirm();
    Store.Save();
}

// The list is kept by hand: a setting left out of it would be skipped by both ApplyAll and
// ResetAllToDefault.
std::vector<AbstractSetting*> UserSettings::InApplyOrder() {
    // clang-format off
    std::vector<AbstractSetting*> settings{
        &UseWeather, &UseReload, &UseEnergy, &IsInvulnerable, &UseTouchUI, &UseInputUI, &ShowFPS, &ShowLitter,
        &UseBlood, &UseGore, &BloodColor, &ScreenShakePower, &ScreenTintPower, &UIScaling, &UIFingerSize,
        &PropsQuality, &VolumeSound, &VolumeMusic, &VolumeUI, &ParticleAtlasTextureSize, &TargetFrameRate,
        &TextureQualitySetting, &VSyncSetting, &Difficulty, &Fullscreen, &Width, &Height, &LanguageIndex};
    // clang-format on
    for (StringSetting& bindings : InputSettings)
        settings.push_back(&bindings);
    return settings;
}

} // namespace halvorn
