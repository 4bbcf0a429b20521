/*
 * Opens the preference store, builds the settings from it and from what the platform reports about
 * the device, and carries their values into the display, the localization and the input modules.
 * From then on events drive it: applying a changed setting raises OnValueChanged, and the
 * subscribed handlers pass the new state to the engine, mostly by reading it back through the
 * static accessors. Those accessors need the UserSettings that Initialize creates, so Initialize
 * has to run before Start.
 */
#include "core/settings/SettingsManager.h"

#include "core/loading/LoadingManager.h"
#include "core/render/GlobalShaderSettings.h"
#include "core/shell/PersistentManagers.h"
#include "engine/base/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Platform.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/text/Localization.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UIInputModule.h"

#include <algorithm>

namespace halvorn {
namespace {

bool HasGamepad() {
    return InputSystem::Instance()->Gamepad() != nullptr;
}

// A keyboard without a mouse, or a mouse without a keyboard, still counts as touch only; a gamepad
// alone does not.
bool HasOnlyTouch() {
    const InputSystem& input = *InputSystem::Instance();
    return !HasGamepad() && !(input.Keyboard() && input.Mouse());
}

int GetDefaultLocale() {
    return Localization::Instance()->SystemLocaleIndex();
}

// Runs before the UserSettings exist, so it has to use GetResolutions, which asks the platform,
// and not Resolutions, which reads through the instance.
DeviceProfile DescribeDevice() {
    const Platform& platform = *Platform::Instance();
    const DisplayMode desktop = platform.DesktopMode();
    return {.ScreenSize = desktop.Size,
            .DotsPerInch = platform.DotsPerInch(),
            .RefreshRate = desktop.RefreshRate,
            .MemoryMegabytes = platform.MemoryMegabytes(),
            .Resolutions = SettingsManager::GetResolutions(),
            .HasOnlyTouch = HasOnlyTouch(),
            .DefaultLocale = GetDefaultLocale()};
}

// The fallback 0 is still a real position, because UserSettings fills an empty list with the
// screen size.
int FindResolution(IVec2 size, std::string_view state) {
    const std::span<const IVec2> resolutions = SettingsManager::Resolutions();
    const auto match = std::ranges::find(resolutions, size);
    if (match != resolutions.end())
        return static_cast<int>(match - resolutions.begin());
    Log::Error("Unable to find resolution for {} resolution {} x {}", state, size.x, size.y);
    return 0;
}

void UpdateResolution() {
    const int width = SettingsManager::Width();
    const int height = SettingsManager::Height();
    // A display turned on its side may list its sizes as it stands upright. A size that is already wide stays as it
    // is, or a landscape screen would be asked for an upright picture.
    const bool turns = Platform::Instance()->IsLandscape() && height > width;
    // With 1080 x 1920 applied on a landscape display, 1920 x 1080 is requested. Only the request
    // is turned: Width and Height keep their order, so FindResolution can still match them against
    // the list.
    Platform::Instance()->SetResolution(turns ? height : width, turns ? width : height, SettingsManager::Fullscreen(),
                                        ToIndex(SettingsManager::TargetFrameRate().Value()));
}

void UpdateFrameRate() {
    // One above the nominal rate, so that the cap never makes a frame miss its refresh. Unlimited comes out as 0.
    Platform::Instance()->SetTargetFrameRate(ToIndex(SettingsManager::TargetFrameRate().Value()) + 1);
}

void UpdateVSync() {
    Platform::Instance()->SetSwapInterval(ToIndex(SettingsManager::VSyncSetting().Value()));
}

void UpdateTextureQuality() {
    GlobalShaderSettings::SetLOD(ToIndex(SettingsManager::TextureQualitySetting().Value()));
}

void SetInterfaceInputEnabled(bool isEnabled) {
    PersistentManagers::EventSystem().SetEnabled(isEnabled);
    PersistentManagers::UIInputModule().SetEnabled(isEnabled);
}

/// A frame without input makes the screens let go of whatever the old kind of controls held.
Routine ResetInput() {
    co_await NextFrame();
    SetInterfaceInputEnabled(false);
    co_await NextFrame();
    SetInterfaceInputEnabled(true);
}

} // namespace

SettingsManager::SettingsManager(const SettingRanges& ranges) : _ranges(ranges) {}
SettingsManager::~SettingsManager() = default;

void SettingsManager::Initialize() {
    // The settings keep a reference to the store, so it is made first; as the earlier member it is
    // also destroyed after them.
    _store = std::make_unique<PreferenceStore>(FileName);
    _settings = std::make_unique<UserSettings>(*_store, DescribeDevice(), _ranges);
    SetUpTouchControls();
    SetUpDisplay();
    SetupLocal();
}

void SettingsManager::Start() {
    LoadingManager::Instance()->OnSceneLoaded.Subscribe(this, UpdateFrameRate);
    InputSystem::Instance()->OnDeviceChanged.Subscribe(this, &SettingsManager::HandleOnDeviceChanged);
    UpdateResolution();
}

std::vector<IVec2> SettingsManager::GetResolutions() {
    std::vector<IVec2> sizes;
    for (const DisplayMode& mode : Platform::Instance()->DisplayModes()) {
        // Modes that differ only in refresh rate collapse into one size, and the display's order
        // is kept.
        if (std::ranges::find(sizes, mode.Size) == sizes.end())
            sizes.push_back(mode.Size);
    }
    return sizes;
}

int SettingsManager::GetAppliedResolutionIndex() {
    return FindResolution({Width().Value(), Height().Value()}, "applied");
}

int SettingsManager::GetUnappliedResolutionIndex() {
    return FindResolution({Width().GetUnappliedValue(), Height().GetUnappliedValue()}, "unapplied");
}

void SettingsManager::SetUpTouchControls() {
    // Called before the subscription below, so that switching the touch controls on here does not
    // start ResetInput a second time; the last line starts it once in either case.
    HandleOnDeviceChanged();
    UseTouchUI().OnValueChanged.Subscribe(this, &SettingsManager::HandleOnUseTouchUIChanged);
    StartRoutine(this, ResetInput());
}

void SettingsManager::SetUpDisplay() {
    TargetFrameRate().OnValueChanged.Subscribe(this, UpdateFrameRate);
    TextureQualitySetting().OnValueChanged.Subscribe(this, UpdateTextureQuality);
    VSyncSetting().OnValueChanged.Subscribe(this, UpdateVSync);
    Fullscreen().OnValueChanged.Subscribe(this, UpdateResolution);
    Width().OnValueChanged.Subscribe(this, UpdateResolution);
    Height().OnValueChanged.Subscribe(this, UpdateResolution);
    // Subscribing does not replay the stored values, so they are pushed to the engine once by
    // hand.
    UpdateTextureQuality();
    UpdateVSync();
    UpdateResolution();
}

void SettingsManager::SetupLocal() {
    LanguageIndex().OnValueChanged.Subscribe(this, &SettingsManager::HandleOnLocaleChanged);
    HandleOnLocaleChanged(LanguageIndex());
}

void SettingsManager::HandleOnDeviceChanged() {
    // Nothing switches the touch controls off again but the player.
    if (HasOnlyTouch())
        UseTouchUI().Change(true);
}

void SettingsManager::HandleOnUseTouchUIChanged() {
    StartRoutine(this, ResetInput());
}

void SettingsManager::HandleOnLocaleChanged(int index) {
    Localization& localization = *Localization::Instance();
    if (index < 0 || index >= std::ssize(localization.Locales())) {
        Log::Error("Local index {0} is out of range! Resetting to default", index);
        index = GetDefaultLocale();
        // The handler is already subscribed, so a changed index re-enters it. With 5 locales, 7
        // stored and 2 as the system's, Change stores 2, the nested call selects locale 2, and the
        // outer call then selects it again.
        LanguageIndex().Change(index);
    }
    localization.SelectLocale(index);
}

} // namespace halvorn
