/*
 * Builds a list of controls, each a set of three functions that show a setting in its widget,
 * compare the two, and take an edit back. The constructor finds the widgets by name and subscribes
 * to them; Show, IsAnyChanged and Revert then just run through the list. A player's edit goes to
 * the setting's unapplied value first and is then announced by OnChanged. Applying the values is
 * left to others, and the widgets show no setting until Show is called.
 */
#include "menus/settings/SettingControls.h"

#include "core/settings/SettingsManager.h"
#include "engine/text/Localization.h"
#include "engine/ui/UIDropdown.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UIToggle.h"

#include <fmt/core.h>

namespace halvorn {
namespace {

template <class V>
V ValueOf(const Setting<V>& setting, bool isApplied) {
    return isApplied ? setting.Value() : setting.GetUnappliedValue();
}

template <class V>
std::function<void()> Reverting(Setting<V>& setting) {
    // The function keeps a reference to the setting, which must therefore outlive the control.
    return [&setting] { setting.SetUnappliedValue(setting.Value()); };
}

template <NamedEnum T>
std::vector<std::string> LocalizedNames(std::string_view prefix) {
    std::vector<std::string> names;
    // The options follow the order of the enumeration, and AddList passes the list's index
    // straight to the setting. Sorting the names would make a choice select the wrong value.
    for (const T value : EnumValues<T>())
        names.push_back(Localization::Get(fmt::format("{}{}", prefix, EnumName(value))));
    return names;
}

/// The first stands for a size that the display does not offer.
int ResolutionIndex(bool isApplied) {
    return isApplied ? SettingsManager::GetAppliedResolutionIndex() : SettingsManager::GetUnappliedResolutionIndex();
}

} // namespace

SettingControls::SettingControls(SceneObject& root) : _root(root) {
    AddToggle("UseWeather", SettingsManager::UseWeather());
    AddToggle("UseReload", SettingsManager::UseReload());
    AddToggle("UseEnergy", SettingsManager::UseEnergy());
    AddToggle("IsInvulnerable", SettingsManager::IsInvulnerable());
    AddToggle("UseTouchUI", SettingsManager::UseTouchUI());
    AddToggle("UseInputUI", SettingsManager::UseInputUI());
    AddToggle("ShowFPS", SettingsManager::ShowFPS());
    AddToggle("ShowLitter", SettingsManager::ShowLitter());
    AddToggle("UseBlood", SettingsManager::UseBlood());
    AddToggle("UseGore", SettingsManager::UseGore());
    AddToggle("Fullscreen", SettingsManager::Fullscreen());
    AddDifficulty();

    AddSlider("BloodColor", SettingsManager::BloodColor());
    AddSlider("ScreenShakePower", SettingsManager::ScreenShakePower());
    AddSlider("ScreenTintPower", SettingsManager::ScreenTintPower());
    AddSlider("UIScaling", SettingsManager::UIScaling());
    AddSlider("UIFingerSize", SettingsManager::UIFingerSize());
    AddSlider("PropsQuality", SettingsManager::PropsQuality());
    AddSlider("VolumeSound", SettingsManager::VolumeSound());
    AddSlider("VolumeMusic", SettingsManager::VolumeMusic());
    AddSlider("VolumeUI", SettingsManager::VolumeUI());

    AddList("ParticleAtlasTextureSize", SettingsManager::ParticleAtlasTextureSize());
    AddList("TargetFrameRate", SettingsManager::TargetFrameRate());
    AddList("TextureQualitySetting", SettingsManager::TextureQualitySetting());
    AddList("VSyncSetting", SettingsManager::VSyncSetting());
    AddResolution();
    AddLanguage();
    // Only the lists of named values are worded here. Resolutions are numbers and languages go by
    // their locale's name, so those two fill their options once, when they are added.
    SetupLocalizedOptions();
}

void SettingControls::Show(bool showApplied) const {
    for (const Control& control : _controls)
        control.Show(showApplied);
}

bool SettingControls::IsAnyChanged() const {
    return std::ranges::any_of(_controls, [](const Control& control) { return control.IsChanged(); });
}

void SettingControls::Revert() const {
    // Only the unapplied values change here. The widgets keep showing the player's edits until
    // Show is called.
    for (const Control& control : _controls)
        control.Revert();
}

void SettingControls::SetupLocalizedOptions() const {
    const auto list = [this](std::string_view name) -> UIDropdown& { return Widget<UIDropdown>(_root, name); };
    // The two qualities have the same four names.
    constexpr char QualityPrefix[] = "ParticleAtlasTextureSize.";
    list("ParticleAtlasTextureSize").SetOptions(LocalizedNames<ParticleAtlasTextureSize>(QualityPrefix));
    list("TextureQualitySetting").SetOptions(LocalizedNames<TextureQualitySettingType>(QualityPrefix));
    list("TargetFrameRate").SetOptions(LocalizedNames<TargetFrameRateType>("TargetFrameRateType."));
    list("VSyncSetting").SetOptions(LocalizedNames<VSyncSettingType>("VSyncSettingType."));
}

float SettingControls::RoundAsPercent(float value) {
    // For example, 0.125 becomes 12.5, then 12, then 0.12, while 0.375 becomes 37.5, then 38, then
    // 0.38. A slider at 0.83 and a setting of 0.8333 both give 0.83 and so count as equal.
    return Round(value * 100) / 100;
}

template <class Value, class Edit>
void SettingControls::Listen(Event<Value>& onValueChanged, Edit edit) {
    onValueChanged.Subscribe(this, [this, edit](Value value) {
        // The edit comes before the event, so whoever handles OnChanged already finds the new
        // unapplied value.
        edit(value);
        OnChanged.Raise();
    });
}

void SettingControls::AddToggle(std::string_view name, BoolSetting& setting) {
    auto& toggle = Widget<UIToggle>(_root, name);
    // These functions outlive this call. What they capture by reference is the widget and the
    // setting themselves, not locals, so both must live as long as the controls do. A local value
    // has to be captured by copy, as AddDifficulty does with its own.
    Listen(toggle.OnValueChanged, [&](bool isOn) { setting.SetUnappliedValue(isOn); });
    _controls.push_back({[&](bool showApplied) { toggle.SetIsOnWithoutNotify(ValueOf(setting, showApplied)); },
                         [&] { return toggle.IsOn() != setting.Value(); }, Reverting(setting)});
}

void SettingControls::AddSlider(std::string_view name, FloatSetting& setting) {
    auto& slider = Widget<UISlider>(_root, name);
    // The range is set before any value is shown, so that the slider can take the setting's whole
    // span.
    slider.SetRange(setting.Range().min, setting.Range().max);
    Listen(slider.OnValueChanged, [&](float value) { setting.SetUnappliedValue(value); });
    // A default that was worked out from the device need not be a whole hundredth.
    _controls.push_back({[&](bool showApplied) { slider.SetValueWithoutNotify(ValueOf(setting, showApplied)); },
                         [&] { return RoundAsPercent(slider.Value()) != RoundAsPercent(setting.Value()); },
                         Reverting(setting)});
}

void SettingControls::AddDifficulty() {
    auto& setting = SettingsManager::Difficulty();
    // One setting is spread over a toggle for each difficulty. Each handler ignores whether its
    // toggle went on or off and writes its own difficulty: when the player moves from one to
    // another, the old toggle writes the old value and the new one then overwrites it. The order
    // of these reports therefore decides the result.
    for (const DifficultyType own : EnumValues<DifficultyType>()) {
        auto& toggle = Widget<UIToggle>(_root, fmt::format("Difficulty/{}", EnumName(own)));
        // The toggle that comes on reports last.
        Listen(toggle.OnValueChanged, [&, own](bool) { setting.SetUnappliedValue(own); });
        // Each toggle is a control of its own, on exactly when the setting equals its difficulty.
        // After a move, both the toggle left and the toggle chosen count as changed.
        _controls.push_back(
            {[&, own](bool showApplied) { toggle.SetIsOnWithoutNotify(ValueOf(setting, showApplied) == own); },
             [&, own] { return toggle.IsOn() != (setting.Value() == own); }, Reverting(setting)});
    }
}

template <class EnumSetting>
void SettingControls::AddList(std::string_view name, EnumSetting& setting) {
    auto& list = Widget<UIDropdown>(_root, name);
    Listen(list.OnValueChanged, [&](int index) { setting.SetUnappliedValue(index); });
    // Shows and compares by index, since the list knows only positions, while Reverting copies the
    // value itself.
    _controls.push_back({[&](bool showApplied) {
                             list.SetValueWithoutNotify(showApplied ? setting.GetIndex() : setting.GetUnappliedIndex());
                         },
                         [&] { return list.Value() != setting.GetIndex(); }, Reverting(setting)});
}

void SettingControls::AddResolution() {
    auto& list = Widget<UIDropdown>(_root, "Resolution");
    std::vector<std::string> options;
    // The options must keep the order of Resolutions, because the handler below uses the chosen
    // index to look up the size there.
    for (const IVec2 size : SettingsManager::Resolutions())
        options.push_back(fmt::format("{} x {}", size.x, size.y));
    list.SetOptions(std::move(options));

    // One choice in the list stands for two settings, so width and height are always written
    // together. The function captures nothing and is copied into both users below.
    const auto edit = [](IVec2 size) {
        SettingsManager::Width().SetUnappliedValue(size.x);
        SettingsManager::Height().SetUnappliedValue(size.y);
    };
    Listen(list.OnValueChanged, [edit](int index) { edit(SettingsManager::Resolutions()[index]); });
    _controls.push_back({[&](bool showApplied) { list.SetValueWithoutNotify(ResolutionIndex(showApplied)); },
                         [&] { return list.Value() != ResolutionIndex(true); },
                         [edit] {
                             // Takes the applied width and height directly rather than looking
                             // them up by index, so that a size the display does not offer is
                             // restored exactly too.
                             edit({SettingsManager::Width().Value(), SettingsManager::Height().Value()});
                         }});
}

void SettingControls::AddLanguage() {
    auto& list = Widget<UIDropdown>(_root, "LanguageIndex");
    std::vector<std::string> options;
    // The setting stores a place in this list of locales, so the options must keep its order.
    // Localization has to exist before the controls are built.
    for (const Locale* locale : Localization::Instance()->Locales())
        options.push_back(locale->Name());
    list.SetOptions(std::move(options));

    IntSetting& setting = SettingsManager::LanguageIndex();
    Listen(list.OnValueChanged, [&](int index) { setting.SetUnappliedValue(index); });
    _controls.push_back({[&](bool showApplied) { list.SetValueWithoutNotify(ValueOf(setting, showApplied)); },
                         [&] { return list.Value() != setting.Value(); }, Reverting(setting)});
}

} // namespace halvorn
